/*
 * Checks the closing step of a station visit. ReadClosingSettings loads the testing options and
 * branching profile from ZOLTCPT.ini in the station folder into the session state and returns the
 * profile's tests. RunClosingSequence with SessionGo at 0 only reads those settings. TestListHolds
 * looks up a test code in the station's ZOLTTSTL table for one day. The fixture points StationDir
 * at C:\ZOLTCPT\, which is where writeStationSettings puts the file.
 */
#include "station/ClosingSequence.h"

#include <gtest/gtest.h>

#include "ScriptedInteraction.h"
#include "core/TemporaryDrives.h"
#include "platform/DrivePath.h"
#include "xbase/field_list.h"
#include "xbase/table.h"

namespace station {
namespace {

// The station folder's ZOLTCPT.ini as the Start Testing dialog and the
// options loading leave it, with the closing step's keys.
class ClosingSequenceTest : public ::testing::Test {
 protected:
  ClosingSequenceTest() {
    state.WorkDir = state.ExeDir = QStringLiteral("C:\\QEX\\");
    state.deriveFolders();
    state.StationDir = QStringLiteral("C:\\ZOLTCPT\\");
  }

  void writeStationSettings(const QByteArray& options) {
    drives.writeFile("ZOLTCPT/ZOLTCPT.ini",
                     "[Directories]\r\nStationDir2=C:\\STATION2\r\n"
                     "[Current Testing Options]\r\n" + options +
                     "[Current Branching Profile]\r\nNumber of Tests=2\r\n"
                     "File 1=AR40S01\r\nCode 1=ARD\r\nPrint Subscore 1=1\r\n"
                     "File 2=RAVKRA\r\nCode 2=RCA\r\n");
    drives.writeFile("STATION2/ZOLTCPT.ini", "");
  }

  core::testing::TemporaryDrives drives;
  core::SessionState state;
  core::SessionContext session{state, {}};
  // Records every message box the code under test shows, so a test can check that none came up.
  qex::testing::ScriptedInteraction boxes;
};

TEST_F(ClosingSequenceTest, SettingsComeFromTheStationFolderWithTheirDefaults) {
  // Mouse_Key=0 reads as keyboard only. Prnrept2 and Rept_noN land at index N-1, so Rept_no7 fills
  // ReportCopies[6]. ReportCopies[0] and BasicNo, absent from the file, come back as 1.
  writeStationSettings("Mouse_Key=0\r\nBasicRpt=4\r\nPrnrept2=1\r\nRept_no2=3\r\nRept_no7=2\r\n");
  state.PlaceOpt = 2;
  const QList<ClosingTest> tests = ReadClosingSettings(state);
  EXPECT_EQ(state.StationDir, QStringLiteral("C:\\STATION2\\"));
  EXPECT_TRUE(state.KeyboardOnly);
  EXPECT_EQ(state.BasicRpt, 4);
  EXPECT_EQ(state.BasicNo, 1);
  EXPECT_EQ(state.PlaceOpt, 0);  // the default of the file, not what the state held
  EXPECT_FALSE(state.PrintReport[0]);
  EXPECT_TRUE(state.PrintReport[1]);
  EXPECT_EQ(state.ReportCopies[1], 3);
  EXPECT_EQ(state.ReportCopies[6], 2);
  EXPECT_EQ(state.ReportCopies[0], 1);
  // Entry n of the profile becomes tests[n-1]; test 2 has no Print Subscore key and reads false.
  ASSERT_EQ(tests.size(), 2);
  EXPECT_EQ(tests[0].file, QStringLiteral("AR40S01"));
  EXPECT_EQ(tests[0].code, QStringLiteral("ARD"));
  EXPECT_TRUE(tests[0].printSubscore);
  EXPECT_FALSE(tests[1].printSubscore);
}

TEST_F(ClosingSequenceTest, AStoppedVisitOnlyReadsTheSettings) {
  writeStationSettings("PlaceOpt=2\r\nBasicRpt=3\r\n");
  state.SessionGo = 0;
  RunClosingSequence(session);
  // Even with the visit stopped, the redirect and the file's PlaceOpt still reach the state.
  EXPECT_TRUE(boxes.shownTexts().isEmpty());
  EXPECT_EQ(state.StationDir, QStringLiteral("C:\\STATION2\\"));
  EXPECT_EQ(state.PlaceOpt, 2);
}

// The test list as the station keeps it: CODE holds the profile's test code;
// TESTCODE is written only by an engine that found the record missing.
TEST_F(ClosingSequenceTest, TheDiagnosticLetterLooksForTheTestsCodeOnTheDayInTheTestList) {
  drives.makeFolder("ZOLTCPT");
  // Only CODE is filled in; TESTCODE stays blank, so the lookup has to match on CODE.
  auto list = xbase::Table::create(platform::hostPath(QStringLiteral("C:\\ZOLTCPT\\ZOLTTSTL.DBF")).toStdString(),
                                   xbase::parseFieldList("SSN,C,11,0;CODE,C,7,0;DATE,D,8,0;TESTCODE,C,7,0;"));
  list->append();
  list->setString("SSN", "123456789");
  list->setString("CODE", "EAD");
  list->setDate("DATE", xbase::Date::fromYmd(2026, 3, 10));
  list->post();
  list->close();

  const QDate day(2026, 3, 10);
  EXPECT_TRUE(TestListHolds(state, QStringLiteral("EAD"), day));
  EXPECT_TRUE(TestListHolds(state, QStringLiteral("EADX"), day)) << "the first three characters count";
  EXPECT_FALSE(TestListHolds(state, QStringLiteral("ARD"), day));
  // A matching code on the following day does not count: the record's DATE must equal the day
  // asked for.
  EXPECT_FALSE(TestListHolds(state, QStringLiteral("EAD"), day.addDays(1)));
}

TEST_F(ClosingSequenceTest, WithoutATestListNoTestIsHeld) {
  // With no test list in the station folder, the lookup answers false rather than failing.
  EXPECT_FALSE(TestListHolds(state, QStringLiteral("EAD"), QDate(2026, 3, 10)));
}

}  // namespace
}  // namespace station
