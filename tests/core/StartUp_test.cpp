// The plain rules of the station's start-up: remote detection, the clean-up of
// forgotten open sessions and the station tables made from the templates.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/StartUpOpenSessionCleanUp.h"
#include "core/StartUpRemoteMode.h"
#include "core/StationTables.h"
#include "core/TemporaryDrives.h"
#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "xbase/field_list.h"
#include "xbase/table.h"

namespace core {
namespace {

TEST(StartUpRemoteMode, RemoteCandidatesByProgramFolderParameterOrCdRom) {
  testing::TemporaryDrives drives;
  struct Case {
    const char* exeDir;
    QStringList parameters;
    bool candidate;
  };
  const Case cases[] = {
      {"C:\\QEX\\", {}, false},
      {"C:\\ZOLTCPT\\", {}, true},
      {"C:\\QEXREMOT\\", {}, true},
      {"c:\\qexremot\\", {}, true},
      {"c:\\ZoltCpt\\", {"TRUE", "FALSE", "FALSE"}, true},
      {"C:\\QEXREMOTE\\", {}, false},
      {"C:\\QEXREMOT", {}, false},
      {"C:\\QEX\\", {"REMOTE"}, true},
      {"C:\\QEX\\", {"remote"}, true},
      {"C:\\QEX\\", {"REMOTE", "x"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exeDir);
    EXPECT_EQ(IsRemoteCandidate(c.exeDir, c.parameters), c.candidate);
    EXPECT_EQ(StartsInRemoteMode(c.exeDir, c.parameters), c.candidate);
  }
}

TEST(StartUpRemoteMode, AProgramDriveThatIsACdRomMakesTheStationRemote) {
  QTemporaryDir cd;
  // D: and F: map to the same host folder and differ only in the kind given in the host settings,
  // so the kind alone decides the result.
  testing::TemporaryDrives drives({{"QEX_DRIVE_KIND_D", "cdrom"}, {"QEX_DRIVE_D", cd.path()}, {"QEX_DRIVE_KIND_F", "removable"},
                                   {"QEX_DRIVE_F", cd.path()}});
  EXPECT_TRUE(RunsFromCdRom("D:\\QEX\\"));
  EXPECT_TRUE(StartsInRemoteMode("D:\\QEX\\", {}));
  EXPECT_FALSE(RunsFromCdRom("F:\\QEX\\"));
  EXPECT_FALSE(RunsFromCdRom("C:\\QEX\\"));
  EXPECT_FALSE(StartsInRemoteMode("C:\\QEX\\", {}));
}

// The cases bracket the limit from now's date. Fifteen days back at 10:00 stays, fifteen days back
// at midnight goes, and sixteen days back goes. Fourteen days back, the same day and three days
// ahead all stay.
TEST(StartUpOpenSessionCleanUp, RemovesFoldersFifteenWholeDaysOldOrMore) {
  testing::TemporaryDrives drives;
  const QDateTime now(QDate(2024, 3, 20), QTime(8, 30));
  struct Case {
    const char* folder;
    QDateTime stamp;
    bool removed;
  };
  const Case cases[] = {
      {"075BCD15", QDateTime(now.date().addDays(-15), QTime(10, 0)), false},
      {"075BCD16", QDateTime(now.date().addDays(-16), QTime(10, 0)), true},
      {"075BCD17", QDateTime(now.date().addDays(-15), QTime(0, 0)), true},
      {"075BCD18", QDateTime(now.date().addDays(-14), QTime(0, 0)), false},
      {"075BCD19", QDateTime(now.date().addDays(-400), QTime(23, 59)), true},
      {"075BCD1A", QDateTime(now.date(), QTime(7, 0)), false},
      {"075BCD1B", QDateTime(now.date().addDays(3), QTime(7, 0)), false},
  };
  for (const Case& c : cases) {
    const QString folder = QStringLiteral("C:\\ZOLTOPEN\\") + c.folder;
    // Each folder gets a file before its stamp is set, because creating the file inside it would
    // change the folder's modification time.
    drives.writeFile(QStringLiteral("ZOLTOPEN/%1/ZOLTREGL.DBF").arg(c.folder), "x");
    platform::setFileTime(folder, c.stamp);
  }
  // A file in OpenDir itself is no open session.
  drives.writeFile("ZOLTOPEN/NOTES.TXT", "x");
  // The file is old enough to go but must stay, because only subfolders of OpenDir count as
  // sessions.
  platform::setFileTime("C:\\ZOLTOPEN\\NOTES.TXT", now.addDays(-100));

  // The result lists the names of the removed folders, not their full paths.
  const QStringList removed = DeleteOldOpenSessions(QStringLiteral("C:\\ZOLTOPEN\\"), now);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(removed.contains(c.folder), c.removed);
    EXPECT_EQ(platform::folderExists(QStringLiteral("C:\\ZOLTOPEN\\") + c.folder), !c.removed);
  }
  EXPECT_TRUE(platform::fileExists("C:\\ZOLTOPEN\\NOTES.TXT"));
}

// The first folder holds a subfolder and survives, while its sibling holding one file goes. Only
// the removed folder is reported, and a missing OpenDir gives an empty list.
TEST(StartUpOpenSessionCleanUp, AFolderThatCannotBeRemovedStaysAndTheOthersGo) {
  testing::TemporaryDrives drives;
  const QDateTime now(QDate(2024, 3, 20), QTime(8, 30));
  drives.writeFile("ZOLTOPEN/00000001/INNER/KEEP.TXT", "x");
  drives.writeFile("ZOLTOPEN/00000002/ZOLTREGL.DBF", "x");
  platform::setFileTime("C:\\ZOLTOPEN\\00000001", now.addDays(-30));
  platform::setFileTime("C:\\ZOLTOPEN\\00000002", now.addDays(-30));
  EXPECT_EQ(DeleteOldOpenSessions(QStringLiteral("C:\\ZOLTOPEN\\"), now), QStringList{"00000002"});
  EXPECT_TRUE(platform::folderExists("C:\\ZOLTOPEN\\00000001"));
  EXPECT_TRUE(DeleteOldOpenSessions(QStringLiteral("C:\\MISSING\\"), now).isEmpty());
}

// Creates an empty table with the given field list at the host path for a drive path, and closes
// it at once so later opens read a finished file.
void writeTemplate(const QString& driveText, const char* fields) {
  xbase::Table::create(platform::hostPath(driveText).toStdString(), xbase::parseFieldList(fields))->close();
}

// Reads a table's field names in their stored order.
std::vector<std::string> fieldNames(const QString& driveText) {
  const auto table = xbase::Table::open(platform::hostPath(driveText).toStdString());
  std::vector<std::string> names;
  for (const xbase::FieldDef& f : table->fields()) names.push_back(f.name);
  return names;
}

// The templates are found even when the name's case differs, as with ZoltRegT.dbf. One template
// can feed two tables: ZOLTREGL and DATA\ZOLTREGD come from it, and TEMPTEST and DATA\ZOLTTSTD
// come from ZOLTTSTT. The made list follows that order.
TEST(StationTables, MissingTablesAreMadeFromTheirTemplatesAndExistingOnesKept) {
  testing::TemporaryDrives drives;
  drives.makeFolder("QEX/ZOLTDATA");
  writeTemplate("C:\\QEX\\ZOLTDATA\\ZoltRegT.dbf", "SSN,C,11,0;LNAME,C,30,0;REGDATE,D,8,0;");
  writeTemplate("C:\\QEX\\ZOLTDATA\\ZOLTTSTT.DBF", "SSN,C,11,0;CODE,C,7,0;RESPONSES,C,100,0;TESTTIME,N,12,6;");
  writeTemplate("C:\\QEX\\ZOLTDATA\\ESSAMAST.DBF", "SSN,C,11,0;ESSAY,M,10,0;");
  writeTemplate("C:\\QEX\\ZOLTDATA\\STUDENT.DBF", "SSN,C,11,0;FNAME,C,20,0;");
  // An examinee's test list from an interrupted visit must survive.
  drives.makeFolder("ZOLTCPT");
  // This existing ZOLTTSTL carries an extra field, KEPT, so the test can tell whether it was kept
  // or remade from a template.
  writeTemplate("C:\\ZOLTCPT\\ZOLTTSTL.DBF", "SSN,C,11,0;KEPT,C,1,0;");

  const QStringList made = PrepareStationTables(QStringLiteral("C:\\QEX\\ZOLTDATA\\"), QStringLiteral("C:\\ZOLTCPT\\"));

  EXPECT_EQ(made, (QStringList{"ZOLTREGL", "TEMPTEST", "TEMPESSA", "DATA\\ZOLTREGD", "DATA\\ZOLTTSTD", "STUDENT"}));
  EXPECT_EQ(fieldNames("C:\\ZOLTCPT\\ZOLTREGL.DBF"), (std::vector<std::string>{"SSN", "LNAME", "REGDATE"}));
  EXPECT_EQ(fieldNames("C:\\ZOLTCPT\\DATA\\ZOLTREGD.DBF"), (std::vector<std::string>{"SSN", "LNAME", "REGDATE"}));
  EXPECT_EQ(fieldNames("C:\\ZOLTCPT\\TEMPTEST.DBF"), (std::vector<std::string>{"SSN", "CODE", "RESPONSES", "TESTTIME"}));
  EXPECT_EQ(fieldNames("C:\\ZOLTCPT\\DATA\\ZOLTTSTD.DBF"), fieldNames("C:\\ZOLTCPT\\TEMPTEST.DBF"));
  EXPECT_EQ(fieldNames("C:\\ZOLTCPT\\ZOLTTSTL.DBF"), (std::vector<std::string>{"SSN", "KEPT"}));
  EXPECT_EQ(fieldNames("C:\\ZOLTCPT\\TEMPESSA.DBF"), (std::vector<std::string>{"SSN", "ESSAY"}));
  // The ESSAY memo field makes the created table bring its .FPT memo file with it.
  EXPECT_TRUE(platform::fileExists("C:\\ZOLTCPT\\TEMPESSA.FPT"));
  EXPECT_EQ(fieldNames("C:\\ZOLTCPT\\STUDENT.DBF"), (std::vector<std::string>{"SSN", "FNAME"}));
  EXPECT_FALSE(platform::fileExists("C:\\ZOLTCPT\\ADDRESS.DBF"));  // no template, no table

  // Nothing is made twice.
  EXPECT_TRUE(PrepareStationTables(QStringLiteral("C:\\QEX\\ZOLTDATA\\"), QStringLiteral("C:\\ZOLTCPT\\")).isEmpty());
}

TEST(StationTables, TheSessionTablesInTheStationsOrder) {
  EXPECT_EQ(SessionTableNames(), (QStringList{"STUDENT", "ADDRESS", "QUESTION", "SCORES", "ASSESS", "ESSAY", "PLACE",
                                              "MESSMAST", "SCAN", "ASSE_PRN", "PLAC_PRN"}));
  // Seventeen templates in all: the eleven session tables listed above plus six others.
  EXPECT_EQ(StationTableTemplates().size(), 6u + 11u);
}

}  // namespace
}  // namespace core
