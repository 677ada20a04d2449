#pragma once
// A remote station's export of one examinee's data: a password-protected
// archive of the station's session tables in "REMOTE\DATA\", built before
// the closing step and completed with the placement table after it, then
// sent to the college's folder on the FTP server, copied to a floppy, or left
// waiting for the upload dialog. An archive leaves "REMOTE\DATA\" only once
// the server confirmed it whole or the floppy holds a complete copy; it then
// moves to "REMOTE\BACKUP\".

#include <QByteArray>
#include <QString>

#include "remote/FtpServer.h"

namespace remote {

enum class DataDestination { FtpServer, Floppy, Waiting };

struct ExportChoices {
  DataDestination destination = DataDestination::FtpServer;
  QString floppyDrive = QStringLiteral("A:");  // "A:" or "B:"
  QString collegeFolder;                     // the college's folder on the server
  bool nuvikAtbActive = false;               // also to the two ATB folders
};

// The files of an examinee archive, from the station folder.
QStringList ExamineeArchiveFiles();

class ExamineeExport {
 public:
  // stationDir: the station folder's drive text ("C:\ZOLTCPT\").
  ExamineeExport(QString stationDir, QByteArray archivePassword, FtpServer server);

  // The first call: makes the REMOTE folders, writes the archive under the
  // first free "DAT" name and answers its drive text
  // ("C:\ZOLTCPT\REMOTE\DATA\DAT00001.zip"; empty after a failure, whose
  // message was shown). Messages name the archive by its drive text.
  QString buildArchive();

  // The second call, with the drive text the first answered: adds PLACE.DBF,
  // checks the archive, and sends it where the choices say. Answers whether
  // the archive went (or waits as chosen).
  bool completeAndSend(const QString& archive, const ExportChoices& choices);

 private:
  bool sendToFloppy(const QString& archive, const QString& drive);
  bool sendToServer(const QString& archive, const ExportChoices& choices);
  QString folder(const QString& relative) const;

  QString m_stationDir;
  QByteArray m_password;
  FtpServer m_server;
};

}  // namespace remote
