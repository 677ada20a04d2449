/*
 * Checks the end of a visit on temporary C: drives. CloseOpenSession removes or keeps the
 * examinee's open-session folder under QEX\ZOLTOPEN depending on SessionGo and ActiveElsewhere,
 * and ClosingRun::EmptyWorkingTables empties the station's working tables. The fixture fills
 * SessionState with the folders and an examinee ID without dashes. Its helpers write a session
 * folder, read its Status Active value back, and create and count one-field tables.
 */
#include "station/SessionCleanUp.h"

#include "posting/ClosingRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/TemporaryDrives.h"
#include "core/ZoltCptSettings.h"
#include "xbase/field_list.h"
#include "xbase/table.h"

namespace station {
namespace {

// A station in C:\QEX\ with its station folder C:\ZOLTCPT\; examinee
// 123-45-6789 has the open-session folder 075BCD15.
class SessionCleanUpTest : public ::testing::Test {
 protected:
  SessionCleanUpTest() {
    // deriveFolders must follow WorkDir, because the derived folders are built from it.
    state.WorkDir = state.ExeDir = QStringLiteral("C:\\QEX\\");
    state.deriveFolders();
    state.StationDir = QStringLiteral("C:\\ZOLTCPT\\");
    state.ExamineeSSN = QStringLiteral("123456789");
  }

  void writeOpenSession() {
    // Each call rewrites the ini with Active=1, so the loop below starts every case from an active
    // session.
    drives.writeFile("QEX/ZOLTOPEN/075BCD15/ZOLTCPT.ini", "[Status]\r\nActive=1\r\n");
    drives.writeFile("QEX/ZOLTOPEN/075BCD15/ZOLTREGL.DBF", "registration");
  }
  bool openSessionExists() const { return QDir(drives.onC("QEX/ZOLTOPEN/075BCD15")).exists(); }
  int activeValue() const {
    return core::ZoltCptSettings(drives.onC("QEX/ZOLTOPEN/075BCD15/ZOLTCPT.ini")).get(core::ZoltCptSettings::StatusActive);
  }

  // A table of one field holding `records` records.
  void writeTable(const QString& relative, int records) {
    drives.makeFolder(QFileInfo(relative).path());
    // The 11-character SSN field holds "123-45-6789" exactly.
    const auto table = xbase::Table::create(drives.onC(relative).toStdString(), xbase::parseFieldList("SSN,C,11,0;"));
    for (int i = 0; i < records; ++i) {
      table->append();
      table->setString("SSN", "123-45-6789");
      table->post();
    }
  }
  std::uint32_t recordCount(const QString& relative) const {
    return xbase::Table::open(drives.onC(relative).toStdString())->recordCount();
  }

  core::testing::TemporaryDrives drives;
  core::SessionState state;
};

TEST_F(SessionCleanUpTest, ACompletedVisitRemovesItsOpenSession) {
  writeOpenSession();
  // SessionGo 1 marks a finished visit, and the whole folder is then removed.
  state.SessionGo = 1;
  CloseOpenSession(state);
  EXPECT_FALSE(openSessionExists());
}

TEST_F(SessionCleanUpTest, ABrokenOffVisitKeepsItsOpenSessionInactiveUnlessItIsActiveElsewhere) {
  struct Case {
    bool activeElsewhere;
    int active;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    writeOpenSession();
    // A broken-off visit keeps the folder. Active drops to 0 unless ActiveElsewhere is set, in
    // which case it stays 1.
    state.SessionGo = 0;
    state.ActiveElsewhere = c.activeElsewhere;
    CloseOpenSession(state);
    EXPECT_TRUE(openSessionExists());
    EXPECT_EQ(activeValue(), c.active) << "active elsewhere: " << c.activeElsewhere;
  }
}

TEST_F(SessionCleanUpTest, WithoutAUsableIdNothingIsTouched) {
  writeOpenSession();
  for (const char* id : {"", "99999999999"}) {  // none, and one beyond the folder names
    state.ExamineeSSN = QString::fromLatin1(id);
    // Even with a finished visit, an empty or over-long ID must neither throw nor remove the
    // folder.
    state.SessionGo = 1;
    EXPECT_NO_THROW(CloseOpenSession(state));
    EXPECT_TRUE(openSessionExists());
  }
}

TEST_F(SessionCleanUpTest, TheWorkingTablesThatExistAreEmptied) {
  writeTable("ZOLTCPT/ZOLTREGL.DBF", 1);
  writeTable("ZOLTCPT/SCORTEMP.DBF", 3);
  writeTable("ZOLTCPT/DATA/ZOLTREGD.DBF", 2);
  writeTable("ZOLTCPT/TEMPTEST.DBF", 1);  // not a working table
  // ClosingRun works on a SessionContext built from the state, with its second member left empty.
  core::SessionContext session{state, {}};
  posting::ClosingRun(session).EmptyWorkingTables();
  EXPECT_EQ(recordCount("ZOLTCPT/ZOLTREGL.DBF"), 0u);
  EXPECT_EQ(recordCount("ZOLTCPT/SCORTEMP.DBF"), 0u);
  EXPECT_EQ(recordCount("ZOLTCPT/DATA/ZOLTREGD.DBF"), 0u);
  EXPECT_EQ(recordCount("ZOLTCPT/TEMPTEST.DBF"), 1u);
  // Working tables that were never made are not created by the emptying.
  EXPECT_FALSE(QFile::exists(drives.onC("ZOLTCPT/ZOLTTSTL.DBF")));
  EXPECT_FALSE(QFile::exists(drives.onC("ZOLTCPT/DATA/ZOLTTSTD.DBF")));
}

}  // namespace
}  // namespace station
