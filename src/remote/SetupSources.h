#pragma once
// The two places a remote station's setup comes from: the college's folder on
// the FTP server ("/SETUP/" below it) and a floppy disc ("\REMOTE\SETUP\").

#include <QString>

#include "remote/FtpClient.h"
#include "remote/SetupInstall.h"

namespace remote {

// Downloads with retries: after every third failure the administrator is
// asked whether to go on; an optional archive gives up after three failures
// (at once when the server has none) without asking.
class FtpSetupSource : public SetupSource {
 public:
  // collegePath: base folder + college folder, e.g. "/remotetesting/CVCC1234/".
  FtpSetupSource(FtpClient& client, QString collegePath, FtpProgress progress = {});
  Fetched fetch(const SetupArchive& archive, const QString& localFile) override;

 private:
  FtpClient& m_client;
  QString m_collegePath;
  FtpProgress m_progress;
};

// Copies from the drive's "\REMOTE\SETUP\" folder (host path given).
class FloppySetupSource : public SetupSource {
 public:
  explicit FloppySetupSource(QString setupFolder);
  Fetched fetch(const SetupArchive& archive, const QString& localFile) override;

 private:
  QString m_setupFolder;
};

// The path of the college's folder on the server: base folder + folder + "/".
QString CollegePath(const FtpServer& server, const QString& collegeFolder);

}  // namespace remote
