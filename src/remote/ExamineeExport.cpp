/*
 * Builds an examinee's archive in two steps and delivers it. buildArchive collects whichever of
 * the listed station files exist (matched in any case), writes them with the password into the
 * first free DAT archive under REMOTE\DATA, and verifies it. completeAndSend later adds PLACE.DBF,
 * verifies again, and sends the archive to a floppy, to the FTP server, or leaves it waiting. Both
 * send paths move the archive into REMOTE\BACKUP only after delivery succeeded, so an archive
 * still in REMOTE\DATA has not been delivered. Failures show a message and answer empty or false.
 */
#include "remote/ExamineeExport.h"

#include <QDir>
#include <QFileInfo>

#include "core/MessageBoxes.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "remote/ArchiveNames.h"
#include "remote/FtpClient.h"
#include "remote/SetupSources.h"
#include "remote/ZipArchive.h"

namespace remote {
namespace {

// Every tenth failure in a row asks the user; the failures in between are retried silently.
constexpr int kUploadTriesBeforeAsking = 10;
const char* const kAtbFolder = "NuvikATB0999";
const char* const kAtbBackupFolder = "NuvikATBBackup0998";

const QString kNotSaved = QStringLiteral(
    "The data for this testing session has NOT been saved.\r\n"
    "You can attempt to recover the data by using the\r\n"
    "Maintain->Recovery Remote Data function in QEX\r\n");

// The file of the folder whose name matches in any case.
QString findFile(const QString& hostFolder, const QString& name) {
  // Answers the path with the entry's own spelling; the first entry that matches in any case wins.
  for (const QString& entry : QDir(hostFolder).entryList(QDir::Files))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return QDir(hostFolder).filePath(entry);
  return {};
}

}  // namespace

QStringList ExamineeArchiveFiles() {
  return {QStringLiteral("STUDENT.DBF"), QStringLiteral("ADDRESS.DBF"), QStringLiteral("QUESTION.DBF"),
          QStringLiteral("ASSESS.DBF"),  QStringLiteral("SCORES.DBF"),  QStringLiteral("MESSMAST.DBF"),
          QStringLiteral("SCAN.DBF"),    QStringLiteral("ESSAY.DBF"),   QStringLiteral("ESSAY.FPT"),
          QStringLiteral("CMainAux.txt")};
}

ExamineeExport::ExamineeExport(QString stationDir, QByteArray archivePassword, FtpServer server)
    : m_stationDir(std::move(stationDir)), m_password(std::move(archivePassword)), m_server(std::move(server)) {}

// Combines the station's drive text with a relative part and converts the result to a host path.
QString ExamineeExport::folder(const QString& relative) const { return platform::hostPath(m_stationDir + relative); }

QString ExamineeExport::buildArchive() {
  const QString station = folder(QString());
  const QString data = folder(QStringLiteral("REMOTE\\DATA"));
  QDir().mkpath(data);
  // The backup folder is made up front so that the moves after a successful send have a place to
  // go.
  QDir().mkpath(folder(QStringLiteral("REMOTE\\BACKUP")));
  QList<ArchiveFile> files;
  for (const QString& name : ExamineeArchiveFiles()) {
    const QString path = findFile(station, name);
    // The essay's memo file travels only with its table.
    if (name == u"ESSAY.FPT" && findFile(station, QStringLiteral("ESSAY.DBF")).isEmpty()) continue;
    // Files that are missing are simply left out; present ones are stored under the listed name,
    // whatever case they have on disk.
    if (!path.isEmpty()) files.append({path, name});
  }
  const QString name = FirstFreeArchiveNameIn(data, QString::fromLatin1(kDataPrefix));
  // The drive text is used in messages and as the answer; hostArchive is used for the file
  // operations.
  const QString archive = m_stationDir + QStringLiteral("REMOTE\\DATA\\") + name;
  const QString hostArchive = QDir(data).filePath(name);
  const ArchiveStatus written = WriteArchive(hostArchive, files, m_password);
  // The archive is read back with the password before its name is handed out.
  if (!written.ok() || !VerifyArchive(hostArchive, m_password).ok()) {
    core::MessageBoxes::error(QStringLiteral("Preparing File: ") + archive + QStringLiteral(" ... Aborted.  \r\n\r\n") +
                              kNotSaved +
                              QStringLiteral("This needs to be done before the workstation is cleared\r\n"
                                             "AND another testing session is started."));
    return {};
  }
  return archive;
}

bool ExamineeExport::completeAndSend(const QString& archive, const ExportChoices& choices) {
  const QString hostArchive = platform::hostPath(archive);
  const QString place = findFile(folder(QString()), QStringLiteral("PLACE.DBF"));
  ArchiveStatus status =
      place.isEmpty() ? ArchiveStatus{} : AddToArchive(hostArchive, {place, QStringLiteral("PLACE.DBF")}, m_password);
  if (status.ok()) status = VerifyArchive(hostArchive, m_password);
  if (!status.ok()) {
    core::MessageBoxes::error(QStringLiteral("Preparing File: ") + archive + QStringLiteral(" ... Aborted.  \r\n\r\n") +
                              kNotSaved +
                              QStringLiteral("This needs to be done before the workstation is cleared\r\n"
                                             "AND another testing session is started."));
    return false;
  }
  switch (choices.destination) {
    case DataDestination::Floppy:
      return sendToFloppy(archive, choices.floppyDrive);
    case DataDestination::FtpServer:
      return sendToServer(archive, choices);
    // The archive stays in REMOTE\DATA for a later upload.
    case DataDestination::Waiting:
      return true;
  }
  return false;
}

bool ExamineeExport::sendToFloppy(const QString& archive, const QString& drive) {
  const QString hostArchive = platform::hostPath(archive);
  // Takes the drive letter and colon, so "A:" gives the root "A:\".
  const QString root = drive.left(2) + QStringLiteral("\\");
  const QString failed = QStringLiteral("Unable to copy file to floppy: ") + archive +
                         QStringLiteral(" ... Saving data aborted.\r\n\r\n") + kNotSaved +
                         QStringLiteral("This needs to be done before the workstation is cleared.");
  // The loop repeats only after a FileError when the user answers Yes.
  for (;;) {
    try {
      // With no disc in the drive the send ends with the failure message, without offering a
      // retry.
      if (platform::driveKind(root) == platform::DriveKind::NoDisc) {
        core::MessageBoxes::error(failed);
        return false;
      }
      const QString target = platform::hostPath(root + QStringLiteral("REMOTE\\DATA"));
      // The archive is copied into the floppy's own REMOTE\DATA under the first DAT name free
      // there.
      if (CopyArchiveTo(hostArchive, target, QString::fromLatin1(kDataPrefix)).isEmpty()) {
        core::MessageBoxes::error(failed);
        return false;
      }
      break;
    } catch (const platform::FileError&) {
      if (core::MessageBoxes::confirm(QStringLiteral("Drive is not ready or unavailable.  Try again."),
                                      core::MessageButtons::YesNo) != core::MessageAnswer::Yes)
        return false;
    }
  }
  // The outcome of this move does not change the answer: the floppy already holds a complete copy.
  MoveArchiveTo(hostArchive, folder(QStringLiteral("REMOTE\\BACKUP")), QString::fromLatin1(kDataPrefix));
  return true;
}

bool ExamineeExport::sendToServer(const QString& archive, const ExportChoices& choices) {
  FtpClient client(m_server);
  const QString hostArchive = platform::hostPath(archive);
  // Uploads to the DATA folder beneath the given college folder, reconnecting before each try when
  // the client is not connected.
  const auto uploadTo = [&](const QString& collegeFolder) {
    for (int failures = 0;;) {
      // The connect result is not checked; a failed connection shows up as a failed upload.
      if (!client.connected()) (void)client.connect();
      const FtpUpload upload = client.upload(hostArchive, CollegePath(m_server, collegeFolder) + QStringLiteral("DATA/"));
      if (upload.status.ok()) return true;
      // Dropping the connection makes the next try start a new one.
      client.disconnect();
      // The user is asked after failures 10, 20 and so on; Ok starts another round of ten.
      if (++failures % kUploadTriesBeforeAsking != 0) continue;
      const core::MessageAnswer answer = core::MessageBoxes::show(
          core::MessageKind::Error,
          QStringLiteral("An error occurred while uploading file: ") + archive + QStringLiteral("\r\n") +
              QStringLiteral("Do you want to try uploading the file again."),
          core::MessageButtons::OkCancel);
      if (answer != core::MessageAnswer::Ok) return false;
    }
  };
  if (choices.nuvikAtbActive) {
    // Both ATB folders must take the archive before the college folder is tried.
    if (!uploadTo(QString::fromLatin1(kAtbFolder)) || !uploadTo(QString::fromLatin1(kAtbBackupFolder))) return false;
  }
  if (!uploadTo(choices.collegeFolder)) return false;
  // Reached only after every upload succeeded.
  MoveArchiveTo(hostArchive, folder(QStringLiteral("REMOTE\\BACKUP")), QString::fromLatin1(kDataPrefix));
  return true;
}

}  // namespace remote
