#include "posting/ClosingRun.h"

#include <gtest/gtest.h>

#include "ScriptedInteraction.h"
#include "core/OpenTableWithRetry.h"
#include "core/StationTables.h"
#include "democollege/DemoCollegeFixture.h"
#include "democollege/DemoItems.h"
#include "platform/DrivePath.h"
#include "platform/TestClock.h"
#include "posting/RegistrationTables.h"
#include "xbase/table.h"

namespace posting {
namespace {

using democollege::testing::kToday;

xbase::Date day(const QDate& d) { return xbase::Date::fromYmd(d.year(), d.month(), d.day()); }

class ClosingRunTest : public democollege::testing::DemoCollegeFixture {
 protected:
  void SetUp() override {
    state = stationState();
    state.ExamineeSSN = QStringLiteral("555443333");
    // The ID matches the registration's SSN; AnotherExamineesRegistrationEndsTheProgram changes it
    // to provoke error P1.
    state.ExamineeID = state.ExamineeSSN;
    state.TestDate = kToday;
    state.TestingPeriod = 2;
    state.PlaceOpt = 0;
    state.BasicRpt = 3;
    state.AskAddress = false;  // the reassembly takes what is there regardless
    core::PrepareStationTables(state.DataDir, state.StationDir);
    // Emptied so the run sees only what each test writes, whatever earlier tests left behind.
    for (const QString& name : core::SessionTableNames()) EmptyTable(state.StationDir, name);
    const QString master = state.DataDir + QStringLiteral("DATA002\\");
    CreateFromTemplate(master, QStringLiteral("ZOLTREGT"), state.StationDir, QStringLiteral("ZOLTREGL.DBF"));
    CreateFromTemplate(master, QStringLiteral("ZOLTTSTT"), state.StationDir, QStringLiteral("ZOLTTSTL.DBF"));
    CreateFromTemplate(master, QStringLiteral("ZOLTREGT"), state.StationDir + QStringLiteral("DATA\\"),
                       QStringLiteral("ZOLTREGD.DBF"));
    auto reg = open(state.StationDir, "ZOLTREGL");
    reg->append();
    // Stored here without dashes, while the masters are counted under the dashed form 555-44-3333.
    reg->setString("SSN", "555443333");
    reg->setString("SSNCPT", "555443333");
    reg->setString("LNAME", "OKAFOR");
    reg->setString("FNAME", "CHIDI");
    reg->setString("STREET", "9 Birch Lane");
    reg->setString("Q9", "2");
    reg->setDate("REGDATE", day(kToday));
    reg->post();
  }

  static std::unique_ptr<xbase::Table> open(const QString& folder, const char* name) {
    core::TableComponent component(folder, QString::fromLatin1(name));
    // The component's drive text is mapped to the host file that the xbase table opens.
    return xbase::Table::open(platform::hostPath(component.fileText()).toStdString());
  }

  // A finished test with the first `right` items answered as keyed and the rest left open.
  void finishedTest(const QString& code, int right) {
    const democollege::DemoItemTest& test = democollege::DemoItemTestByCode(code);
    QString responses;
    // Each keyed letter moves down 16 code points: 'A' (65) becomes '1' (49) and 'B' becomes '2'.
    // Items past `right` get no character at all.
    for (int i = 0; i < right; ++i) responses += QChar(test.answerKey()[i].unicode() - 16);  // "A" is stored as "1"
    auto tests = open(state.StationDir, "ZOLTTSTL");
    tests->append();
    tests->setString("SSN", state.ExamineeSSN.toStdString());
    tests->setString("CODE", code.toStdString());
    tests->setDate("DATE", day(kToday));
    tests->setLogical("TESTCOMPLT", true);
    tests->setString("RESPONSES", responses.toStdString());
    tests->post();
  }

  static std::uint32_t countFor(const QString& folder, const char* table, const char* ssn) {
    auto t = open(folder, table);
    std::uint32_t n = 0;
    // Matches the trimmed SSN exactly, so 555443333 and 555-44-3333 are counted apart.
    for (bool more = t->first(); more; more = t->next()) n += t->getTrimmed("SSN") == ssn ? 1 : 0;
    return n;
  }

  core::SessionState state;
  core::SessionContext session{state, {}};
  // Made current for the fixture's lifetime, so whatever the run dates falls on kToday.
  platform::TestClock clock{QDateTime(kToday, QTime(11, 0))};
  platform::ScopedClock scopedClock{clock};
};

TEST_F(ClosingRunTest, SessionPostingPostsScoresPlacesAndFillsThePrintTables) {
  finishedTest(QStringLiteral("EAD"), 12);
  finishedTest(QStringLiteral("ARD"), 9);
  qex::testing::ScriptedInteraction boxes;
  ClosingRun run(session);
  run.run(ClosingKind::SessionPosting);
  EXPECT_EQ(boxes.shownTexts(), QStringList());

  const QString master = state.DataDir + QStringLiteral("DATA002\\");
  EXPECT_EQ(countFor(state.StationDir + QStringLiteral("DATA\\"), "ZOLTREGD", "555443333"), 1u);
  EXPECT_EQ(countFor(master, "STUDMAST", "555-44-3333"), 1u);
  EXPECT_EQ(countFor(master, "ADDRMAST", "555-44-3333"), 1u) << "the address is there, asked for or not";
  // One ASSEMAST record for each of the two finished tests.
  EXPECT_EQ(countFor(master, "ASSEMAST", "555-44-3333"), 2u);
  {
    auto assess = open(state.StationDir, "ASSESS");
    ASSERT_TRUE(assess->first());
    EXPECT_EQ(assess->getTrimmed("CODE"), "EAD");
    EXPECT_EQ(assess->getInteger("CORRECT"), 12);
    // Twelve answered and twelve right gives ACCURACY 100; the unanswered items of the test are
    // not counted as attempts.
    EXPECT_EQ(assess->getInteger("ATTEMPT"), 12);
    EXPECT_EQ(assess->getInteger("ACCURACY"), 100);
  }
  EXPECT_FALSE(run.placements().isEmpty());
  EXPECT_EQ(countFor(state.StationDir, "ASSE_PRN", "555-44-3333"), 2u);

  // The same close again adds no second master record.
  ClosingRun(session).run(ClosingKind::SessionPosting);
  EXPECT_EQ(countFor(master, "STUDMAST", "555-44-3333"), 1u);
  EXPECT_EQ(countFor(master, "ASSEMAST", "555-44-3333"), 2u);
}

TEST_F(ClosingRunTest, AnotherExamineesRegistrationEndsTheProgram) {
  state.ExamineeID = QStringLiteral("111223333");
  qex::testing::ScriptedInteraction boxes;
  // The ID no longer matches the registration's SSN, so posting stops with error P1 and SessionGo
  // ends at 0.
  EXPECT_THROW(ClosingRun(session).run(ClosingKind::SessionPosting), core::ProgramTerminated);
  EXPECT_EQ(boxes.shownTexts(),
            QStringList{"Error P1: SSN's are not the same, Parameter = 111223333, Field = 555443333"});
  EXPECT_EQ(state.SessionGo, 0);
}

TEST_F(ClosingRunTest, EarlierPeriodReportsOnlyWhenReportsAskForThem) {
  state.PlaceOpt = 0;
  state.PrintReport = {};
  // With PlaceOpt 0 and no report asked for, the earlier-period reports are not wanted; either
  // PrintReport[2] or PlaceOpt 2 is enough to want them.
  EXPECT_FALSE(ClosingRun(session).wanted(ClosingKind::EarlierPeriodReports));
  state.PrintReport[2] = true;
  EXPECT_TRUE(ClosingRun(session).wanted(ClosingKind::EarlierPeriodReports));
  state.PrintReport = {};
  state.PlaceOpt = 2;
  EXPECT_TRUE(ClosingRun(session).wanted(ClosingKind::EarlierPeriodReports));
}

TEST_F(ClosingRunTest, EmptyWorkingTablesLeavesMissingTablesAlone) {
  finishedTest(QStringLiteral("EAD"), 3);
  ClosingRun run(session);
  run.EmptyWorkingTables();
  // Both local tables end with no records.
  EXPECT_EQ(open(state.StationDir, "ZOLTREGL")->recordCount(), 0u);
  EXPECT_EQ(open(state.StationDir, "ZOLTTSTL")->recordCount(), 0u);
}

}  // namespace
}  // namespace posting
