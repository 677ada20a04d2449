#pragma once
// Where the parts of the demo college go, as host folders. The program folder
// is the station's ExeDir, which is its WorkDir too on a local station; the
// station folder is what [Directories] StationDir2 names.

#include <QDir>
#include <QString>

#include "democollege/DemoCalendar.h"

namespace democollege {

struct DemoFolders {
  QString program;     // ExeDir = WorkDir of a local station
  QString stationDir;  // the drive text written as StationDir2, ending in "\"
  QString station;     // its host folder; empty: the station folder is left alone

  QString in(const QString& folder, const QString& name) const { return QDir(folder).filePath(name); }
  QString setDir() const { return in(program, QStringLiteral("ZOLTSET")); }
  QString dataDir() const { return in(program, QStringLiteral("ZOLTDATA")); }
  QString testDir() const { return in(program, QStringLiteral("ZOLTTEST")); }
  QString setupDir(const TestingPeriod& period) const { return in(setDir(), QStringLiteral("SETUP") + period.digits()); }
  QString masterDir(const TestingPeriod& period) const { return in(dataDir(), QStringLiteral("DATA") + period.digits()); }
  QString backupDir() const { return in(dataDir(), QStringLiteral("DATA000")); }
  QString downloadDir() const { return in(station, QStringLiteral("download")); }
};

}  // namespace democollege
