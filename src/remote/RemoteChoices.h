#pragma once
// What the remote dialog hands back to the station: where the setup came
// from, where each examinee's data go, the college's folder on the server,
// and what the install found and did.

#include <QString>

#include "remote/ExamineeExport.h"

namespace remote {

enum class SetupChoice { FtpServer, Floppy, CurrentSetup };

struct RemoteChoices {
  SetupChoice setup = SetupChoice::FtpServer;
  QString setupDrive = QStringLiteral("A:");
  DataDestination data = DataDestination::FtpServer;
  QString dataDrive = QStringLiteral("A:");
  QString collegeFolder;       // RemoteCollegeId: the confirmed folder on the server
  QString setupSource;         // RemoteSetupSource: "1" after an FTP connection
  bool mustInstall = false;    // the installing state is to run
  bool freshInstall = false;   // FreshRemoteInstall: the station had no setup
  bool installed = false;      // the installing state succeeded
};

}  // namespace remote
