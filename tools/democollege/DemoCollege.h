#pragma once
// Writes a complete demo college: the settings files, ZOLTSET with a setup
// folder per testing period, ZOLTDATA with templates, masters, backups and
// staff logins, ZOLTTEST with the test content, catalogue and questionnaire,
// and, in the station folder, sample Accuplacer records. The same options
// give the same files (tables byte-identical apart from their header dates;
// encrypted tables hold the same records under a fresh random salt).

#include <QDate>
#include <QString>
#include <QStringList>

namespace democollege {

struct DemoCollegeOptions {
  QString programFolder;                                   // host folder: ExeDir, the WorkDir of a local station
  QString stationDir = QStringLiteral("C:\\ZOLTCPT\\");  // written as StationDir2
  QString stationFolder;                                   // its host folder; empty: not filled
  QDate today;                                             // the testing periods are laid around it
};

// Throws std::exception (file, table and settings errors) with a message.
void WriteDemoCollege(const DemoCollegeOptions& options);

}  // namespace democollege
