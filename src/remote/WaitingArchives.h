#pragma once
// The examinee archives a remote station still holds in "REMOTE\DATA\":
// counted at the station login and at exit, so that nobody clears the
// workstation without knowing that data would go with it.

#include <QString>

namespace remote {

// The "*.zip" files in stationDir + "REMOTE\DATA\"; 0 where the folder is missing.
int WaitingArchiveCount(const QString& stationDir);

// The notice after the station login: "There is 1 file ..." / "There are n
// files ..." and where to upload them. REQUIRES: count > 0.
QString WaitingArchivesNotice(int count);

}  // namespace remote
