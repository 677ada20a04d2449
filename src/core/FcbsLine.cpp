/*
 * Keeps the WIRM line in the DOS start-up files in step with the station: SetFcbsLine picks the
 * files for the host's Windows family, reads each existing one as lines, adds or removes the exact
 * line, and rewrites the file with CRLF ends only when its lines changed. A missing file is
 * skipped; one that exists but cannot be opened throws FileError and stops the loop.
 */
#include "core/FcbsLine.h"

#include <QFile>
#include <QStringList>

#include "platform/AtomicFile.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"

namespace core {
namespace {

const QString kFcbsLine = QStringLiteral("FCBS=64,0");

QStringList startUpFiles(platform::OsFamily family) {
  if (family == platform::OsFamily::Nt)
    return {QStringLiteral("C:\\WINDOWS\\SYSTEM32\\CONFIG.NT"), QStringLiteral("C:\\WINNT\\SYSTEM32\\CONFIG.NT")};
  return {QStringLiteral("C:\\CONFIG.SYS")};
}

// Latin-1 keeps every byte of a DOS file as it was.
QStringList readLines(QFile& file) {
  QString text = QString::fromLatin1(file.readAll());
  if (text.isEmpty()) return {};
  // Dropping one final newline keeps split from yielding an empty last line, which the rewrite
  // would turn into a blank line.
  if (text.endsWith(u'\n')) text.chop(1);
  QStringList lines = text.split(u'\n');
  for (QString& line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
  }
  return lines;
}

}  // namespace

void SetFcbsLine(bool useWirm, FcbsAction action, const platform::HostConfig& config) {
  if (!useWirm) return;
  for (const QString& driveText : startUpFiles(config.osFamily())) {
    const QString path = platform::hostPath(driveText, config);
    QFile file(path);
    if (!file.exists()) continue;
    if (!file.open(QIODevice::ReadOnly))
      throw platform::FileError(platform::FileErrorKind::Io, driveText + QStringLiteral(": ") + file.errorString());
    QStringList lines = readLines(file);
    file.close();

    const qsizetype at = lines.indexOf(kFcbsLine);
    if (action == FcbsAction::Add && at < 0) {
      lines.append(kFcbsLine);
    } else if (action == FcbsAction::Remove && at >= 0) {
      lines.removeAt(at);
    } else {
      continue;
    }
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    platform::replaceFileContents(path, bytes);
  }
}

}  // namespace core
