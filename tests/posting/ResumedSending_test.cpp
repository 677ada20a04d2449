// A test that is over, when the station stopped before its data were all sent:
// what the open session tells the resumed visit (the tests that are over, the
// one still to send), and the logging taken up again, which appends the test
// once to each log wherever the station stopped.

#include <gtest/gtest.h>

#include "SendingFixture.h"
#include "core/SsnHelpers.h"
#include "core/StationTables.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"
#include "posting/OpenSessionTests.h"
#include "posting/RegistrationTables.h"
#include "posting/TestSendingJournal.h"

namespace posting::testing {
namespace {

class ResumedSendingTest : public SendingFixture {
 protected:
  // A fresh station and open-session folder for the examinee.
  void examinee(const QString& ssn) {
    state.ExamineeSSN = ssn;
    state.SessionGo = 1;
    core::PrepareStationTables(state.DataDir, state.StationDir);
    for (const char* table : {"ZOLTREGL", "TEMPTEST", "ZOLTTSTL", "TEMPESSA"}) EmptyTable(kStation, QString::fromLatin1(table));
    folder = QStringLiteral("C:\\QEX\\ZOLTOPEN\\") + core::OpenSessionFolderName(ssn) + QLatin1Char('\\');
    platform::deleteTree(folder);
    platform::makeFolders(folder);
  }

  // The test record in StationDir and its checkpoint copy.
  void testRecord(const char* code, bool finished, const char* responses) {
    EmptyTable(kStation, QStringLiteral("TEMPTEST"));
    appendRecord(kStation + QStringLiteral("TEMPTEST.DBF"), record(code, finished, responses));
    CopyTableFiles(kStation, folder, QStringLiteral("TEMPTEST"));
  }
  Fields record(const char* code, bool finished, const char* responses) const {
    return {{"SSN", state.ExamineeSSN.toStdString()}, {"CODE", std::string(code)}, {"DATE", demoDay()},
            {"TP", 2.0},                               {"TESTCOMPLT", finished},     {"TESTLASTNO", 3.0},
            {"RESPONSES", std::string(responses)}};
  }
  // Tests logged earlier in this open session: the test list and its checkpoint.
  void listed(const std::vector<Fields>& records) {
    EmptyTable(kStation, QStringLiteral("ZOLTTSTL"));
    for (const Fields& r : records) appendRecord(kStation + QStringLiteral("ZOLTTSTL.DBF"), r);
    CopyTableFiles(kStation, folder, QStringLiteral("ZOLTTSTL"));
  }

  QString log(TestLog which) const {
    switch (which) {
      case TestLog::TestList:
        return kStation + QStringLiteral("ZOLTTSTL.DBF");
      case TestLog::DayLog:
        return kStation + QStringLiteral("DATA\\ZOLTTSTD.DBF");
      case TestLog::PeriodLog:
        return masters(2) + QStringLiteral("ZOLTTSTM.DBF");
    }
    return {};
  }
  std::size_t logged(TestLog which) const { return recordsOf(log(which), state.ExamineeSSN.toStdString()).size(); }
  static std::uint32_t count(const QString& table) {
    return xbase::Table::open(host(table), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly})->recordCount();
  }

  QString folder;
};

// ---- The logging taken up again ----

struct StopCase {
  const char* name;
  int appended;          // logs (test list, day log, period log, in that order) the test reached
  bool nextOneNoted;     // the next log's count was noted, its append not made
  bool listInFolder;     // the folder's test list was brought up to date (the logging ended)
};

class LoggingTakenUpAgain : public ResumedSendingTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(LoggingTakenUpAgain, AppendsTheTestOnceToEachLog) {
  const StopCase c = GetParam();
  examinee(QStringLiteral("4%1").arg(c.appended * 10 + (c.nextOneNoted ? 1 : 0) + (c.listInFolder ? 5 : 0), 8, 10,
                                     QLatin1Char('0')));
  testRecord("EAD", true, "125");
  const TestSendingJournal journal(state);
  journal.begin();
  const TestLog order[] = {TestLog::TestList, TestLog::DayLog, TestLog::PeriodLog};
  for (int n = 0; n < 3; ++n) {
    if (n > c.appended || (n == c.appended && !c.nextOneNoted)) break;
    journal.noteCount(order[n], count(log(order[n])), order[n] == TestLog::PeriodLog ? masters(2) : QString());
    if (n < c.appended) appendRecord(log(order[n]), record("EAD", true, "125"));
  }
  if (c.listInFolder) CopyTableFiles(kStation, folder, QStringLiteral("ZOLTTSTL"));
  // The resumed visit's registration took the test list back from the folder.
  CopyTableFiles(folder, kStation, QStringLiteral("ZOLTTSTL"));
  if (!platform::fileExists(folder + QStringLiteral("ZOLTTSTL.DBF"))) EmptyTable(kStation, QStringLiteral("ZOLTTSTL"));

  TAddDataForm(state, context).LogTest();

  EXPECT_EQ(logged(TestLog::TestList), 1u);
  EXPECT_EQ(logged(TestLog::DayLog), 1u);
  EXPECT_EQ(logged(TestLog::PeriodLog), 1u);
  EXPECT_EQ(recordsOf(folder + QStringLiteral("ZOLTTSTL.DBF"), state.ExamineeSSN.toStdString()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Posting, LoggingTakenUpAgain,
    ::testing::Values(StopCase{"BeforeAnyLog", 0, false, false}, StopCase{"TestListNotedOnly", 0, true, false},
                      StopCase{"AfterTheTestList", 1, false, false}, StopCase{"DayLogNotedOnly", 1, true, false},
                      StopCase{"AfterTheDayLog", 2, false, false}, StopCase{"PeriodLogNotedOnly", 2, true, false},
                      StopCase{"AfterThePeriodLog", 3, false, false}, StopCase{"AfterTheCheckpoint", 3, false, true}),
    [](const ::testing::TestParamInfo<StopCase>& stop) { return stop.param.name; });

TEST_F(ResumedSendingTest, AnEarlierAttemptWithTheSameAnswersStaysAndThisOneIsLoggedToo) {
  examinee(QStringLiteral("512345678"));
  appendRecord(log(TestLog::DayLog), record("EAD", true, "125"));
  testRecord("EAD", true, "125");
  TestSendingJournal(state).begin();
  TAddDataForm(state, context).LogTest();
  EXPECT_EQ(logged(TestLog::DayLog), 2u);
}

TEST_F(ResumedSendingTest, AFreshSendingAfterAnEndedOneLogsTheNextTest) {
  examinee(QStringLiteral("522345678"));
  testRecord("ARD", true, "21");
  const TestSendingJournal journal(state);
  journal.begin();
  TAddDataForm(state, context).LogTest();
  journal.end();
  EXPECT_FALSE(journal.isAbout(QStringLiteral("ARD"), democollege::testing::kToday.toString(QStringLiteral("yyyyMMdd"))));
  testRecord("EAD", true, "125");
  journal.begin();
  TAddDataForm(state, context).LogTest();
  EXPECT_EQ(logged(TestLog::TestList), 2u);
  EXPECT_EQ(logged(TestLog::PeriodLog), 2u);
}

// ---- What the open session tells the resumed visit ----

TEST_F(ResumedSendingTest, TheOpenSessionTellsTheTestsThatAreOverAndTheOneStillToSend) {
  const Fields ard = record("ARD", true, "21");
  const struct {
    const char* name;
    std::vector<Fields> list;
    bool finished;       // the test record's completion
    bool sendingBegun;   // the note is about the test record
    QStringList over;
    QString unsent;
  } cases[] = {
      {"saved finished, not logged", {ard}, true, false, {"ARD", "EAD"}, "EAD"},
      {"finished and logged", {ard, record("EAD", true, "125")}, true, false, {"ARD", "EAD"}, ""},
      {"logged, the sending not ended", {ard, record("EAD", true, "125")}, true, true, {"ARD", "EAD"}, "EAD"},
      {"still under way", {ard}, false, false, {"ARD"}, ""},
      {"ended by the clock while sending", {ard}, false, true, {"ARD", "EAD"}, "EAD"},
      {"an earlier attempt listed, this one not", {ard, record("EAD", true, "12")}, true, false, {"ARD", "EAD"}, "EAD"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    examinee(QStringLiteral("6%1").arg(++n, 8, 10, QLatin1Char('0')));
    std::vector<Fields> list;
    for (Fields f : c.list) {
      f["SSN"] = state.ExamineeSSN.toStdString();
      list.push_back(f);
    }
    listed(list);
    testRecord("EAD", c.finished, "125");
    if (c.sendingBegun) TestSendingJournal(state).begin();
    const OpenSessionTests tests = ReadOpenSessionTests(state);
    EXPECT_EQ(tests.over, c.over);
    EXPECT_EQ(tests.unsent, c.unsent);
  }
}

TEST_F(ResumedSendingTest, ANoteAboutAnotherTestAndOtherExamineesRecordsAreNotTaken) {
  examinee(QStringLiteral("712345678"));
  testRecord("ARD", false, "2");
  TestSendingJournal(state).begin();  // left over from ARD
  Fields other = record("IAD", true, "3");
  other["SSN"] = std::string("999999999");
  listed({other});
  testRecord("EAD", false, "1");
  const OpenSessionTests tests = ReadOpenSessionTests(state);
  EXPECT_TRUE(tests.over.isEmpty());
  EXPECT_TRUE(tests.unsent.isEmpty());
}

TEST_F(ResumedSendingTest, NoOpenSessionFolderTellsNothing) {
  examinee(QStringLiteral("812345678"));
  testRecord("EAD", true, "1");
  platform::deleteTree(folder);
  const OpenSessionTests tests = ReadOpenSessionTests(state);
  EXPECT_TRUE(tests.over.isEmpty());
  EXPECT_TRUE(tests.unsent.isEmpty());
}

}  // namespace
}  // namespace posting::testing
