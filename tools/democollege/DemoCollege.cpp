/*
 * Lays out a demo college on disk. It derives the testing-period calendar from options.today,
 * makes sure the station path ends in a backslash, and creates the program, set, data and test
 * folders. When a station folder is given, it also creates that folder's DATA and RESPONSE
 * subfolders. The writers then run in a fixed order, sharing the same folders and calendar;
 * download records are written only when a station folder is given.
 */
#include "democollege/DemoCollege.h"

#include <QDir>

#include "democollege/DemoCalendar.h"
#include "democollege/DemoContent.h"
#include "democollege/DemoDataTables.h"
#include "democollege/DemoDownloads.h"
#include "democollege/DemoFolders.h"
#include "democollege/DemoLetters.h"
#include "democollege/DemoProfiles.h"
#include "democollege/DemoSettings.h"
#include "democollege/DemoSetupTables.h"

namespace democollege {

void WriteDemoCollege(const DemoCollegeOptions& options) {
  const DemoCalendar calendar(options.today);
  QString stationDir = options.stationDir;
  // The station path is in Windows form, so a backslash is added if it is missing, and the folder
  // helpers can then join names onto it.
  if (!stationDir.endsWith(u'\\')) stationDir += u'\\';
  const DemoFolders folders{options.programFolder, stationDir, options.stationFolder};
  // mkpath creates missing parent folders and succeeds on folders that already exist.
  for (const QString& folder : {folders.program, folders.setDir(), folders.dataDir(), folders.testDir()}) QDir().mkpath(folder);
  if (!folders.station.isEmpty()) {
    QDir().mkpath(folders.in(folders.station, QStringLiteral("DATA")));
    // The response files the college's own software picks up.
    QDir().mkpath(folders.in(folders.station, QStringLiteral("RESPONSE")));
  }

  WriteSettingsFiles(folders, calendar);
  WriteProfilesAndOptions(folders);
  WriteSetupTables(folders, calendar);
  WriteDataTables(folders, calendar);
  WriteTestContent(folders);
  WriteLetterSetup(folders, calendar);
  if (!folders.station.isEmpty()) WriteDownloadRecords(folders, calendar);
}

}  // namespace democollege
