/*
 * Turns host.conf into a HostConfig and keeps the one in force for the process. load finds the
 * file through the XDG folders of the environment given, parseConfigText splits it into keys, and
 * the constructor resolves every drive letter, the program folder, the printer and the family at
 * once, throwing HostConfigError on the first value it cannot use. current() loads lazily into a
 * function-local slot, and ScopedHostConfig swaps that same slot for its lifetime.
 */
#include "platform/HostConfig.h"

#include <QDir>
#include <QFile>

namespace platform {

namespace {

std::optional<HostConfig>& currentSlot() {
  static std::optional<HostConfig> slot;
  return slot;
}

// 'c' and 'C' both give 2; anything outside A..Z throws rather than indexing past the 26 entries.
int letterIndex(QChar letter) {
  const char16_t upper = letter.toUpper().unicode();
  if (upper < u'A' || upper > u'Z') {
    throw HostConfigError(QStringLiteral("\"%1\" is not a drive letter").arg(letter));
  }
  return upper - u'A';
}

DriveKind parseDriveKind(const QString& key, const QString& value) {
  const QString text = value.trimmed().toLower();
  if (text == u"fixed") return DriveKind::Fixed;
  if (text == u"removable") return DriveKind::Removable;
  if (text == u"cdrom") return DriveKind::CdRom;
  throw HostConfigError(
      QStringLiteral("%1=%2: the drive kind must be fixed, removable or cdrom").arg(key, value));
}

OsFamily parseOsFamily(const QString& value) {
  const QString text = value.trimmed().toLower();
  if (text == u"nt") return OsFamily::Nt;
  if (text == u"9x") return OsFamily::Win9x;
  if (text == u"unknown") return OsFamily::Unknown;
  throw HostConfigError(
      QStringLiteral("QEX_OS_FAMILY=%1: the family must be nt, 9x or unknown").arg(value));
}

QString hostFolder(const QString& value) {
  QString folder = value.trimmed();
  if (folder.isEmpty()) return folder;
  // "~" and "~/x" expand to the home folder; "~user" is left as written and taken as relative.
  if (folder == u"~" || folder.startsWith(QStringLiteral("~/"))) folder = QDir::homePath() + folder.mid(1);
  // A relative folder is resolved against the current folder at load time, and cleanPath removes
  // "." and ".." parts, e.g. "drives/../c" from /home/u gives /home/u/c.
  return QDir::cleanPath(QDir::current().absoluteFilePath(folder));
}

PrinterChoice parsePrinter(const QString& value) {
  const QString text = value.trimmed();
  if (text.isEmpty()) return {};
  if (text.startsWith(u"pdf:", Qt::CaseInsensitive)) {
    const QString folder = text.mid(4).trimmed();
    if (folder.isEmpty()) {
      throw HostConfigError(QStringLiteral("QEX_PRINTER=%1: pdf: needs a host folder").arg(value));
    }
    return {PrinterChoice::Kind::PdfFolder, hostFolder(folder)};
  }
  return {PrinterChoice::Kind::NamedPrinter, text};
}

QString parseExeDir(const QString& value) {
  QString text = value.trimmed();
  if (text.size() < 3 || !text[0].isLetter() || text[1] != u':' ||
      (text[2] != u'\\' && text[2] != u'/')) {
    throw HostConfigError(
        QStringLiteral("QEX_EXE_DIR=%1: must be a drive text such as C:\\QEX\\").arg(value));
  }
  // "C:/QEX" becomes "C:\QEX\", so exeDir always ends in a backslash.
  text.replace(u'/', u'\\');
  if (!text.endsWith(u'\\')) text += u'\\';
  return text;
}

QString xdgFolder(const QProcessEnvironment& environment, const QString& variable,
                  const QString& homeRelative) {
  const QString value = environment.value(variable);
  // An empty variable counts as unset; without HOME in the given environment the process's own
  // home folder is used.
  if (!value.isEmpty()) return value;
  return environment.value(QStringLiteral("HOME"), QDir::homePath()) + u'/' + homeRelative;
}

}  // namespace

HostConfig::HostConfig(const Values& values, const QString& defaultDrivesRoot) : m_values(values) {
  for (int i = 0; i < 26; ++i) {
    const QChar letter(char16_t(u'A' + i));
    const QString folderKey = QStringLiteral("QEX_DRIVE_") + letter;
    const QString kindKey = QStringLiteral("QEX_DRIVE_KIND_") + letter;
    // Without a key, drive C: maps to <defaultDrivesRoot>/c; a key present with an empty value
    // stays empty, meaning no folder.
    m_driveFolders[i] = hostFolder(values.contains(folderKey) ? values.value(folderKey)
                                                              : defaultDrivesRoot + u'/' + letter.toLower());
    m_driveKinds[i] = values.contains(kindKey) ? parseDriveKind(kindKey, values.value(kindKey))
                      : i < 2                   ? DriveKind::Removable
                                                : DriveKind::Fixed;
  }
  m_exeDir = parseExeDir(values.value(QStringLiteral("QEX_EXE_DIR"), QStringLiteral("C:\\QEX\\")));
  m_printer = parsePrinter(values.value(QStringLiteral("QEX_PRINTER")));
  m_osFamily = parseOsFamily(values.value(QStringLiteral("QEX_OS_FAMILY"), QStringLiteral("nt")));
}

HostConfig::Values HostConfig::parseConfigText(const QString& text) {
  Values values;
  const QStringList lines = text.split(u'\n');
  for (const QString& rawLine : lines) {
    const QString line = rawLine.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype equals = line.indexOf(u'=');
    // A line such as "=x" with nothing before the "=" is an error like a line without "="; a later
    // line for the same key replaces an earlier one.
    if (equals <= 0) {
      throw HostConfigError(QStringLiteral("host.conf: \"%1\" is not a KEY=value line").arg(line));
    }
    values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
  }
  return values;
}

HostConfig HostConfig::load(const QProcessEnvironment& environment) {
  const QString configHome =
      xdgFolder(environment, QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral(".config"));
  const QString dataHome =
      xdgFolder(environment, QStringLiteral("XDG_DATA_HOME"), QStringLiteral(".local/share"));

  Values values;
  QFile file(configHome + QStringLiteral("/qex/host.conf"));
  // A missing or unreadable host.conf is not an error: every value then takes its default.
  if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    values = parseConfigText(QString::fromUtf8(file.readAll()));
  }
  return HostConfig(values, dataHome + QStringLiteral("/qex/drives"));
}

QString HostConfig::driveFolder(QChar letter) const { return m_driveFolders[letterIndex(letter)]; }

DriveKind HostConfig::configuredDriveKind(QChar letter) const {
  return m_driveKinds[letterIndex(letter)];
}

const HostConfig& HostConfig::current() {
  std::optional<HostConfig>& slot = currentSlot();
  // If load throws, the slot stays empty, so the next call tries again.
  if (!slot) slot = load(QProcessEnvironment::systemEnvironment());
  return *slot;
}

// The previous slot may be empty; restoring it then makes the next current() load from host.conf.
// Nested scopes must end in reverse order to restore correctly.
ScopedHostConfig::ScopedHostConfig(const HostConfig& config) : m_previous(currentSlot()) {
  currentSlot() = config;
}

ScopedHostConfig::~ScopedHostConfig() { currentSlot() = m_previous; }

}  // namespace platform
