/*
 * Writes the password-protected ZIP archives a remote station installs from a college's program
 * folder. Each top-level folder goes into its own archive without its period sub-folders, and each
 * period folder then gets its own archive. The first archive that fails to write ends the run and
 * its status is returned.
 */
#include "remote/RemoteSetupWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace remote {
namespace {

// The files below folder, entry names relative to it; sub-folders whose
// names match skip are left out.
QList<ArchiveFile> filesBelow(const QString& folder, const QRegularExpression& skip = QRegularExpression()) {
  // The iterator yields files at every depth, and each entry is named by its path relative to
  // folder.
  QList<ArchiveFile> files;
  const QDir root(folder);
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = root.relativeFilePath(path);
    // Only files inside a sub-folder are tested, and only that sub-folder's name is matched. A
    // file directly in folder named "DATA001" is kept, and a default (empty) pattern skips
    // nothing.
    if (skip.isValid() && !skip.pattern().isEmpty() && relative.contains(QLatin1Char('/')) &&
        skip.match(relative.section(QLatin1Char('/'), 0, 0)).hasMatch())
      continue;
    files.append({path, relative});
  }
  return files;
}

QString childFolder(const QString& folder, const QString& name) {
  // The name is matched without regard to case, so "ZoltData" is found. When no folder matches,
  // the result is empty.
  for (const QString& entry : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return QDir(folder).filePath(entry);
  return {};
}

}  // namespace

ArchiveStatus WriteRemoteSetup(const QString& programFolder, const QString& setupFolder, const QByteArray& password,
                               const QString& stamp) {
  QDir().mkpath(setupFolder);
  const auto write = [&](const QString& name, const QList<ArchiveFile>& files) {
    // A file list with no files produces no archive file.
    return files.isEmpty() ? ArchiveStatus{} : WriteArchive(QDir(setupFolder).filePath(name), files, password);
  };
  QList<ArchiveFile> rootFiles;
  // Only plain files at the top of the program folder go here; the sub-folders have their own
  // archives.
  for (const QFileInfo& file : QDir(programFolder).entryInfoList(QDir::Files))
    rootFiles.append({file.filePath(), file.fileName()});
  if (ArchiveStatus status = write(QStringLiteral("ZOLTMAIN.ZIP"), rootFiles); !status.ok()) return status;

  // The patterns are anchored and need exactly three digits: "DATA001" or "data001" matches, while
  // "DATA01" does not and stays inside ZOLTDATA.ZIP.
  const QRegularExpression dataPeriod(QStringLiteral("^DATA\\d{3}$"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpression setupPeriod(QStringLiteral("^SETUP\\d{3}$"), QRegularExpression::CaseInsensitiveOption);
  const QString data = childFolder(programFolder, QStringLiteral("ZOLTDATA"));
  const QString set = childFolder(programFolder, QStringLiteral("ZOLTSET"));
  const QString test = childFolder(programFolder, QStringLiteral("ZOLTTEST"));
  if (ArchiveStatus status = write(QStringLiteral("ZOLTDATA.ZIP"), filesBelow(data, dataPeriod)); !status.ok()) return status;
  if (ArchiveStatus status = write(QStringLiteral("ZOLTSET.ZIP"), filesBelow(set, setupPeriod)); !status.ok()) return status;
  if (ArchiveStatus status = write(QStringLiteral("ZOLTTEST.ZIP"), filesBelow(test)); !status.ok()) return status;
  // Each matching period folder becomes an upper-case archive name: "data007" gives "DATA007.ZIP".
  for (const auto& [parent, pattern] : {std::pair{data, dataPeriod}, std::pair{set, setupPeriod}}) {
    for (const QString& period : QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      if (!pattern.match(period).hasMatch()) continue;
      if (ArchiveStatus status = write(period.toUpper() + QStringLiteral(".ZIP"), filesBelow(QDir(parent).filePath(period)));
          !status.ok())
        return status;
    }
  }
  // The stamp file is written in a temporary folder that is deleted with scratch when the function
  // returns, after REMOTEDT.ZIP has been written.
  QTemporaryDir scratch;
  QFile stampFile(scratch.filePath(QStringLiteral("REMOTEDT.DAT")));
  if (!stampFile.open(QIODevice::WriteOnly))
    return ArchiveStatus::failed(ArchiveFailure::CannotWrite, stampFile.errorString());
  // The stamp is stored as Latin-1 followed by CR LF.
  stampFile.write(stamp.toLatin1() + "\r\n");
  stampFile.close();
  return write(QStringLiteral("REMOTEDT.ZIP"), {{stampFile.fileName(), QStringLiteral("REMOTEDT.DAT")}});
}

}  // namespace remote
