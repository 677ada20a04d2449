/*
 * Lists the archives each install step needs and installs them. Every archive is fetched through a
 * SetupSource into the station folder and extracted into one staging folder. Only after all of
 * them succeed are the staged files moved into the station folder. Archives that also fill a
 * second folder are extracted there last. The progress callbacks report and allow aborts between
 * steps.
 */
#include "remote/SetupInstall.h"

#include <QDir>

#include "core/MessageBoxes.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "platform/FileOps.h"

namespace remote {

QList<SetupArchive> MainSetupArchives() {
  // ZOLTMAIN.ZIP has an empty target, so it fills the station folder itself.
  return {{QStringLiteral("ZOLTMAIN.ZIP"), QString(), false}, {QStringLiteral("ZOLTDATA.ZIP"), QStringLiteral("ZOLTDATA"), false}};
}

QList<SetupArchive> PeriodSetupArchives(const QList<int>& periods, bool fromFloppy) {
  // ZOLTLOC.ZIP is the only optional archive, and it names C:\WINNT as a second folder only when
  // the setup comes from a floppy.
  QList<SetupArchive> archives{{QStringLiteral("ZOLTTEST.ZIP"), QStringLiteral("ZOLTTEST"), false},
                               {QStringLiteral("ZOLTLOC.ZIP"), QString(), true,
                                fromFloppy ? QStringLiteral("C:\\WINNT") : QString()},
                               {QStringLiteral("ZOLTSET.ZIP"), QStringLiteral("ZOLTSET"), false}};
  for (const int period : periods) {
    // The period is padded to three digits: 7 gives "007", so the archives are "SETUP007.ZIP" into
    // "ZOLTSET/SETUP007" and "DATA007.ZIP".
    const QString p = QStringLiteral("%1").arg(period, 3, 10, QLatin1Char('0'));
    archives.append({QStringLiteral("SETUP") + p + QStringLiteral(".ZIP"), QStringLiteral("ZOLTSET/SETUP") + p, false});
    archives.append({QStringLiteral("DATA") + p + QStringLiteral(".ZIP"), QStringLiteral("ZOLTDATA/DATA") + p, false});
  }
  return archives;
}

InstallOutcome InstallSetup(SetupSource& source, const QList<SetupArchive>& archives, const QString& stationFolder,
                            const QByteArray& password, const InstallProgress& progress) {
  // With no aborted callback set, the install is never aborted.
  const auto aborted = [&progress] { return progress.aborted && progress.aborted(); };
  QDir().mkpath(stationFolder);
  // The staging folder lives under the station folder. QTemporaryDir deletes it on every return,
  // so any early exit discards what was extracted and leaves the station folder unchanged.
  QTemporaryDir staging(QDir(stationFolder).filePath(QStringLiteral(".install-XXXXXX")));
  if (!staging.isValid()) {
    core::MessageBoxes::error(QStringLiteral("Unable to prepare the installation: ") + staging.errorString());
    return InstallOutcome::FetchFailed;
  }
  QList<std::pair<QString, QString>> secondFolders;  // fetched archive, drive text of the folder
  for (const SetupArchive& archive : archives) {
    // Aborts are checked both before and after each fetch, so a long download can end the install
    // as soon as it returns.
    if (aborted()) return InstallOutcome::Aborted;
    // The fetched archive stays in the station folder itself, not in staging. It is reused later
    // for any second folder.
    const QString local = QDir(stationFolder).filePath(archive.name);
    const SetupSource::Fetched fetched = source.fetch(archive, local);
    if (aborted()) return InstallOutcome::Aborted;
    if (fetched == SetupSource::Fetched::Failed) return InstallOutcome::FetchFailed;
    // A missing optional archive still counts as a step, so the number of stepDone calls matches
    // the number of archives.
    if (fetched == SetupSource::Fetched::Missing) {
      if (!archive.optional) return InstallOutcome::FetchFailed;
      if (progress.stepDone) progress.stepDone();
      continue;
    }
    if (progress.installing) progress.installing(archive.name);
    const QString target = archive.targetFolder.isEmpty() ? staging.path() : QDir(staging.path()).filePath(archive.targetFolder);
    const ArchiveStatus status = ExtractArchive(local, target, password);
    if (!status.ok()) {
      // A damaged archive or a wrong password first shows the library's message. The generic
      // corrupt-archive message follows for every failure.
      if (status.failure == ArchiveFailure::Damaged || status.failure == ArchiveFailure::WrongPassword)
        core::MessageBoxes::error(QStringLiteral("An Error Occurred while uncompressing a file.  Code: ") + status.message +
                                  QStringLiteral("\r\nTry installing the setup again."));
      core::MessageBoxes::error(QStringLiteral("Archive file is corrupt: ") + local + QStringLiteral("\r\nInstallation aborted."));
      return InstallOutcome::Corrupt;
    }
    // Second folders are handled only after the swap, so nothing outside the station folder
    // changes unless the whole step succeeded.
    if (!archive.alsoInto.isEmpty()) secondFolders.append({local, archive.alsoInto});
    if (progress.stepDone) progress.stepDone();
  }
  // This is the last chance to abort. After the move begins, the install runs to the end.
  if (aborted()) return InstallOutcome::Aborted;
  const ArchiveStatus moved = MoveFilesInto(staging.path(), stationFolder);
  if (!moved.ok()) {
    core::MessageBoxes::error(QStringLiteral("Unable to install the setup: ") + moved.message);
    return InstallOutcome::Corrupt;
  }
  // This loop runs after the new files are in place. A Corrupt outcome from here therefore leaves
  // the new setup installed in the station folder.
  for (const auto& [local, folder] : secondFolders) {
    try {
      // A second folder that does not exist is skipped without a message.
      if (!platform::folderExists(folder)) continue;
      const ArchiveStatus status = ExtractArchive(local, platform::hostPath(folder), password);
      if (!status.ok()) {
        core::MessageBoxes::error(QStringLiteral("Unable to install the setup into ") + folder + QStringLiteral(": ") +
                                  status.message);
        return InstallOutcome::Corrupt;
      }
    } catch (const platform::FileError&) {
      // A drive the host does not map has no such folder.
    }
  }
  return InstallOutcome::Installed;
}

}  // namespace remote
