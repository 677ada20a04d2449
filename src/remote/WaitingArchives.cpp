/*
 * Counts the ZIP archives waiting in the station's REMOTE\DATA folder and words the notice that
 * asks for them to be uploaded.
 */
#include "remote/WaitingArchives.h"

#include "platform/FileError.h"
#include "platform/FileOps.h"

namespace remote {

int WaitingArchiveCount(const QString& stationDir) {
  try {
    // stationDir must end in a separator: "C:\QEX\" gives the pattern "C:\QEX\REMOTE\DATA\*.zip".
    return static_cast<int>(
        platform::listEntries(stationDir + QStringLiteral("REMOTE\\DATA\\*.zip"), platform::EntryFilter::Files).size());
  } catch (const platform::FileError&) {
    // A folder that cannot be listed counts as no waiting archives.
    return 0;
  }
}

QString WaitingArchivesNotice(int count) {
  // Only a count of 1 uses the singular wording; 0 gives "There are 0 files".
  const bool one = count == 1;
  return QStringLiteral("There ") + (one ? QStringLiteral("is 1 file") : QStringLiteral("are %1 files").arg(count)) +
         QStringLiteral(" on this workstation that\r\nneed to be uploaded to the ZOLT FTP Server.\r\n"
                        "Use the \"Maintenance -> Upload Remote Testing\r\nData Files\" option in QEX to upload ") +
         (one ? QStringLiteral("this file.") : QStringLiteral("these files."));
}

}  // namespace remote
