/*
 * Picks and checks numbered archive names made of a prefix, a five-digit number and ".zip", and
 * copies archives into folders under such names. FirstFreeArchiveName tries numbers from 1 upward
 * against a name list. The folder variant feeds it a directory listing, and CopyArchiveTo and
 * MoveArchiveTo use that to choose a target.
 */
#include "remote/ArchiveNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace remote {

QString FirstFreeArchiveName(const QStringList& taken, const QString& prefix) {
  for (int i = 1;; ++i) {
    // The number is zero-padded to five digits, so 7 gives "DAT00007.zip"; past 99999 the number
    // simply gets longer.
    const QString name = prefix + QStringLiteral("%1.zip").arg(i, 5, 10, QLatin1Char('0'));
    if (!taken.contains(name, Qt::CaseInsensitive)) return name;
  }
}

QString FirstFreeArchiveNameIn(const QString& hostFolder, const QString& prefix) {
  // Hidden and system files are listed too, so their names are never handed out again.
  return FirstFreeArchiveName(QDir(hostFolder).entryList(QDir::Files | QDir::Hidden | QDir::System), prefix);
}

bool IsArchiveName(const QString& fileName, const QString& prefix) {
  const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(prefix) + QStringLiteral(R"(\d+\.zip$)"),
                                   QRegularExpression::CaseInsensitiveOption);
  return pattern.match(fileName).hasMatch();
}

QStringList ArchivesIn(const QString& hostFolder, const QString& prefix) {
  QStringList archives;
  // Sorted by name ignoring case; with zero-padded numbers this order follows the number.
  for (const QString& name : QDir(hostFolder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
    if (IsArchiveName(name, prefix)) archives.append(name);
  return archives;
}

QString CopyArchiveTo(const QString& archive, const QString& hostFolder, const QString& prefix) {
  if (!QDir().mkpath(hostFolder)) return {};
  const QString target = QDir(hostFolder).filePath(FirstFreeArchiveNameIn(hostFolder, prefix));
  // Written under a name nobody lists, renamed once complete.
  const QString partial = target + QStringLiteral(".part");
  // A .part file left by an earlier failed try is cleared first.
  QFile::remove(partial);
  if (!QFile::copy(archive, partial)) {
    QFile::remove(partial);
    return {};
  }
  // A size mismatch catches a short copy; the partial file is removed and the target name stays
  // free.
  if (QFileInfo(partial).size() != QFileInfo(archive).size() || !QFile::rename(partial, target)) {
    QFile::remove(partial);
    return {};
  }
  return target;
}

QString MoveArchiveTo(const QString& archive, const QString& hostFolder, const QString& prefix) {
  const QString target = CopyArchiveTo(archive, hostFolder, prefix);
  // The original goes only after a complete copy has been renamed into place.
  if (!target.isEmpty()) QFile::remove(archive);
  return target;
}

}  // namespace remote
