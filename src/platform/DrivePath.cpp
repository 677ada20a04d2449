/*
 * Maps drive texts to host paths. parse converts the separators, picks the drive (the one given,
 * or that of ExeDir) and resolves "." and ".." into components. driveRoot turns the drive into its
 * configured host folder or throws NoDisc or BadPath. hostPath then walks the components, matching
 * each existing one without regard to case through findEntry. driveLetterOf and driveKind reuse
 * parse without resolving components.
 */
#include "platform/DrivePath.h"

#include <QFileInfo>
#include <QStringList>

#include "platform/FileError.h"
#include "platform/HostFolderEntries.h"

namespace platform {

namespace {

struct ParsedText {
  QChar drive;
  QStringList components;  // below the drive root, "." and ".." resolved
};

bool startsWithDrive(const QString& text) {
  // Only an ASCII letter followed by a colon counts as a drive; a non-ASCII letter or a
  // one-character text does not.
  return text.size() >= 2 && text[1] == u':' && text[0].isLetter() && text[0].unicode() < 128;
}

void checkComponent(const QString& driveText, const QString& component) {
  static const QString forbidden = QStringLiteral("*?\"<>|:");
  for (QChar c : component) {
    // Control characters below 32 are refused as well; the message quotes the whole text, not just
    // the component.
    if (forbidden.contains(c) || c.unicode() < 32) {
      throw FileError(FileErrorKind::BadPath,
                      QStringLiteral("\"%1\" is not a valid file name").arg(driveText));
    }
  }
}

ParsedText parse(const QString& driveText, const HostConfig& config) {
  QString text = driveText;
  text.replace(u'/', u'\\');
  // The check comes after the slash conversion, and a text of only spaces is refused too.
  if (text.trimmed().isEmpty()) {
    throw FileError(FileErrorKind::BadPath, QStringLiteral("empty file name"));
  }
  if (text.startsWith(QStringLiteral("\\\\"))) {
    throw FileError(FileErrorKind::BadPath,
                    QStringLiteral("\"%1\": network names are not supported").arg(driveText));
  }

  ParsedText parsed;
  QString rest;
  if (startsWithDrive(text)) {
    parsed.drive = text[0].toUpper();
    rest = text.mid(2);
  } else if (text.startsWith(u'\\')) {
    parsed.drive = config.exeDir()[0].toUpper();
    rest = text;
  } else {
    parsed.drive = config.exeDir()[0].toUpper();
    // The text is appended directly to ExeDir without its drive: ExeDir "C:\ZOLT\" and text
    // "A\b.dbf" give rest "\ZOLT\A\b.dbf" on drive C.
    rest = config.exeDir().mid(2) + text;
  }

  // SkipEmptyParts makes doubled and trailing separators harmless; "C:" alone leaves no
  // components, which is the drive root.
  const QStringList pieces = rest.split(u'\\', Qt::SkipEmptyParts);
  for (const QString& piece : pieces) {
    if (piece == u".") continue;
    if (piece == u"..") {
      // ".." is refused as soon as it would go past the root, even if later components would come
      // back down: "C:\..\x" fails.
      if (parsed.components.isEmpty()) {
        throw FileError(FileErrorKind::OutsideDrive,
                        QStringLiteral("\"%1\" leads outside drive %2:").arg(driveText, parsed.drive));
      }
      parsed.components.removeLast();
      continue;
    }
    checkComponent(driveText, piece);
    parsed.components.append(piece);
  }
  return parsed;
}

// A fixed drive always holds its medium; a removable or CD-ROM drive only
// while its host folder is there.
bool hasMedium(QChar drive, const HostConfig& config) {
  const QString root = config.driveFolder(drive);
  if (root.isEmpty()) return false;
  // Any kind other than Fixed needs its host folder to exist at the moment of the call.
  return config.configuredDriveKind(drive) == DriveKind::Fixed || QFileInfo(root).isDir();
}

// The drive's host folder, or a NoDisc/BadPath error when there is none.
QString driveRoot(QChar drive, const QString& driveText, const HostConfig& config) {
  if (hasMedium(drive, config)) return config.driveFolder(drive);
  if (config.configuredDriveKind(drive) == DriveKind::Fixed) {
    throw FileError(FileErrorKind::BadPath,
                    QStringLiteral("\"%1\": drive %2: has no host folder").arg(driveText, drive));
  }
  throw FileError(FileErrorKind::NoDisc,
                  QStringLiteral("\"%1\": there is no disc in drive %2:").arg(driveText, drive));
}

// The existing entry of folder whose name equals name without regard to case;
// an exact spelling wins, otherwise the first in sorted order, so that the
// answer does not depend on the order of the directory.
QString findEntry(const QString& folder, const QString& name) {
  // The exact spelling is tried first, which saves a folder listing when the case already matches.
  if (QFileInfo::exists(folder + u'/' + name)) return name;
  QString found;
  for (const HostFolderEntry& entry : readHostFolder(folder)) {
    // The length check is a cheap filter before the case-insensitive compare; entry.name < found
    // orders by character code, so the smallest spelling wins.
    if (entry.name.size() == name.size() && entry.name.compare(name, Qt::CaseInsensitive) == 0 &&
        (found.isEmpty() || entry.name < found)) {
      found = entry.name;
    }
  }
  return found;
}

}  // namespace

QString hostPath(const QString& driveText, const HostConfig& config) {
  const ParsedText parsed = parse(driveText, config);
  QString path = driveRoot(parsed.drive, driveText, config);
  bool existing = true;
  for (const QString& component : parsed.components) {
    // Once a component is missing, the listing is skipped for the rest and each later component
    // keeps its given case, since a missing folder holds no entries.
    const QString found = existing ? findEntry(path, component) : QString();
    existing = !found.isEmpty();
    path += u'/' + (existing ? found : component);
  }
  return path;
}

QChar driveLetterOf(const QString& driveText, const HostConfig& config) {
  return parse(driveText, config).drive;
}

DriveKind driveKind(const QString& driveText, const HostConfig& config) {
  const QChar drive = driveLetterOf(driveText, config);
  const DriveKind configured = config.configuredDriveKind(drive);
  // A Fixed drive reports Fixed even without a host folder; only removable and CD-ROM drives turn
  // into NoDisc.
  return configured == DriveKind::Fixed || hasMedium(drive, config) ? configured : DriveKind::NoDisc;
}

}  // namespace platform
