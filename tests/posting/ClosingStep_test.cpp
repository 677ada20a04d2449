/*
 * Tests the individual closing steps on the station's session tables of the shared demo college.
 * PlaceByCriteria gathers the examinee's best assessment values, scores and answers into PCritTmp
 * and writes the levels the setup criteria allow into PLACE. HighestLevelPerSubject is also
 * covered, as is BuildPrintTables for ASSE_PRN and PLAC_PRN. EarlierPeriods and
 * GatherEarlierRecords copy the examinee's records from earlier period masters back into the
 * session tables. SetUp zaps every session table, so each test starts with only the records it
 * appends.
 */
#include <gtest/gtest.h>

#include <map>

#include "ScriptedInteraction.h"
#include "core/OpenTableWithRetry.h"
#include "core/StationTables.h"
#include "democollege/DemoCollegeFixture.h"
#include "platform/DrivePath.h"
#include "platform/TestClock.h"
#include "posting/EarlierRecords.h"
#include "posting/Placement.h"
#include "posting/PrintTables.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace posting {
namespace {

using democollege::testing::kToday;

// Session and master records carry the SSN with dashes, while state.ExamineeSSN is set without
// them.
const char* const kId = "123-45-6789";
using Fields = std::map<std::string, xbase::Value>;

xbase::Date day(const QDate& d) { return xbase::Date::fromYmd(d.year(), d.month(), d.day()); }

class ClosingStepTest : public democollege::testing::DemoCollegeFixture {
 protected:
  void SetUp() override {
    state = stationState();
    state.ExamineeSSN = QStringLiteral("123456789");
    state.TestDate = kToday;
    state.TestingPeriod = 2;
    core::PrepareStationTables(state.DataDir, state.StationDir);
    // zap needs the table opened exclusively, hence the third argument.
    for (const QString& name : core::SessionTableNames()) open(state.StationDir, name, true)->zap();
  }

  // Tables are CDX by default; the setup criteria tables and PCritTmp are ADT and must pass their
  // kind.
  static std::unique_ptr<xbase::Table> open(const QString& folder, const QString& name, bool exclusive = false,
                                            xbase::TableKind kind = xbase::TableKind::Cdx) {
    xbase::OpenOptions options;
    options.kind = kind;
    if (exclusive) options.share = xbase::ShareMode::Exclusive;
    core::TableComponent component(folder, name, kind);
    return xbase::Table::open(platform::hostPath(component.fileText()).toStdString(), options);
  }

  // Opens the table shared, appends one record, sets each field by name and posts it.
  static void append(const QString& folder, const QString& name, const Fields& fields,
                     xbase::TableKind kind = xbase::TableKind::Cdx) {
    auto table = open(folder, name, false, kind);
    table->append();
    for (const auto& [field, value] : fields) table->setValue(field, value);
    table->post();
  }

  static std::vector<std::string> column(const QString& folder, const QString& name, const char* field) {
    std::vector<std::string> values;
    auto table = open(folder, name);
    for (bool more = table->first(); more; more = table->next()) values.push_back(table->getTrimmed(field));
    return values;
  }

  static Fields assessment(const char* code, const QDate& date, std::map<std::string, double> numbers) {
    Fields fields{{"SSN", std::string(kId)}, {"CODE", std::string(code)}, {"DATE", day(date)}};
    // Numeric fields are added after SSN, CODE and DATE, so a name among those would replace it.
    for (const auto& [name, value] : numbers) fields[name] = value;
    return fields;
  }

  core::SessionState state;
  platform::TestClock clock{QDateTime(kToday, QTime(10, 0))};
  platform::ScopedClock scopedClock{clock};
};

TEST_F(ClosingStepTest, PlacementKeepsTheHighestQualifyingLevelOfEachSubject) {
  // Two attempts at EAD: each input takes its best value, whichever attempt holds it.
  append(state.StationDir, "ASSESS", assessment("ARD", kToday, {{"CORRECT", 9}, {"TRANSF_SCR", 43}}));
  // EAD's best CORRECT is 31, from this attempt, and its best ACCURACY is 80, from the one before;
  // both are checked in PCritTmp below.
  append(state.StationDir, "ASSESS", assessment("EAD", kToday, {{"CORRECT", 24}, {"ACCURACY", 80}}));
  append(state.StationDir, "ASSESS", assessment("EAD", kToday, {{"CORRECT", 31}, {"ACCURACY", 62}}));
  append(state.StationDir, "SCORES", {{"SSN", std::string(kId)}, {"CODE", std::string("S22")}, {"SCORE", 900.0}});
  append(state.StationDir, "SCORES", {{"SSN", std::string(kId)}, {"CODE", std::string("S21")}, {"SCORE", 500.0}});
  append(state.StationDir, "QUESTION", {{"SSN", std::string(kId)}, {"Q9", std::string("2")}});
  // After the run PLACE holds only the four new codes, so OLD1 is replaced rather than kept.
  append(state.StationDir, "PLACE", {{"SSN", std::string(kId)}, {"CODE", std::string("OLD1")}});

  // MA01, MA02 and MA03 qualify (EAD_CORRECT 31, EAD_ACCURACY 80); EA02, LA01, RA01 from the scores and Q9.
  const QStringList placements = PlaceByCriteria(state);
  // Only the highest MA level survives, and the codes come back in alphabetical order.
  EXPECT_EQ(placements, (QStringList{"EA02", "LA01", "MA03", "RA01"}));
  EXPECT_EQ(column(state.StationDir, "PLACE", "CODE"), (std::vector<std::string>{"EA02", "LA01", "MA03", "RA01"}));
  EXPECT_EQ(column(state.StationDir, "PLACE", "SSN"), std::vector<std::string>(4, kId));
  // PCritTmp holds the inputs named by test code and field, with scores under their own code.
  auto inputs = open(state.StationDir, "PCritTmp", false, xbase::TableKind::Adt);
  ASSERT_TRUE(inputs->first());
  EXPECT_EQ(inputs->getInteger("EAD_CORRECT"), 31);
  EXPECT_EQ(inputs->getInteger("EAD_ACCURACY"), 80);
  EXPECT_EQ(inputs->getInteger("ARD_TRANSF_SCR"), 43);
  EXPECT_EQ(inputs->getInteger("S22"), 900);
}

TEST_F(ClosingStepTest, HighestLevelPerSubjectIsCaseBlindAndKeepsDifferentSubjects) {
  // ea01 and EA02 are one subject, kept as EA02, and MA02 beats MA01; the result is ordered by
  // subject.
  EXPECT_EQ(HighestLevelPerSubject({"MA02", "ea01", "MA01", "EA02", "RA01"}), (QStringList{"EA02", "MA02", "RA01"}));
  EXPECT_EQ(HighestLevelPerSubject({}), QStringList());
}

TEST_F(ClosingStepTest, IllogicalCriteriaAreReportedAndSkipped) {
  const QString setup = state.SetDir + QStringLiteral("SETUP002\\");
  // An extra level whose only criterion, "S21 >>> 3", cannot be evaluated.
  append(setup, "PlacLevl", {{"CODE", std::string("ZZ01")}}, xbase::TableKind::Adt);
  append(setup, "PlacCrit", {{"CODE", std::string("ZZ01")}, {"ORDER", 1.0}, {"SQLCond", std::string("S21 >>> 3")}},
         xbase::TableKind::Adt);
  append(state.StationDir, "SCORES", {{"SSN", std::string(kId)}, {"CODE", std::string("S21")}, {"SCORE", 800.0}});
  qex::testing::ScriptedInteraction boxes;
  const QStringList placements = PlaceByCriteria(state);
  // Take the extra level out again: the college is shared by the suite.
  for (const char* name : {"PlacLevl", "PlacCrit"}) {
    auto table = open(setup, name, true, xbase::TableKind::Adt);
    table->last();
    table->remove();
    table->pack();
  }
  // S21 at 800 places RA02 alone; ZZ01 is skipped after its single message.
  EXPECT_EQ(placements, QStringList{"RA02"});
  EXPECT_EQ(boxes.shownTexts(), QStringList{"Criteria for ZZ01 are illogical."});
}

TEST_F(ClosingStepTest, NoPlacementInputsLeavePlaceAlone) {
  append(state.StationDir, "PLACE", {{"SSN", std::string(kId)}, {"CODE", std::string("OLD1")}});
  // Period 3 has no placement inputs once PCritTmp.adt is moved away. The file is moved back
  // before the checks so that a failing check cannot leave it missing.
  state.TestingPeriod = 3;
  const QString inputs = platform::hostPath(state.SetDir + QStringLiteral("SETUP003\\PCritTmp.adt"));
  ASSERT_TRUE(QFile::rename(inputs, inputs + QStringLiteral(".away")));
  const QStringList placements = PlaceByCriteria(state);
  QFile::rename(inputs + QStringLiteral(".away"), inputs);
  EXPECT_TRUE(placements.isEmpty());
  EXPECT_EQ(column(state.StationDir, "PLACE", "CODE"), std::vector<std::string>{"OLD1"});
}

TEST_F(ClosingStepTest, PrintTablesKeepTheBestAttemptPerTestAndDay) {
  const QDate earlier = kToday.addDays(-3);
  // Two EAD attempts today (20 and 31) and one three days earlier (12) should give one line per
  // day, keeping 31 for today.
  append(state.StationDir, "ASSESS", assessment("EAD", kToday, {{"CORRECT", 20}}));
  append(state.StationDir, "ASSESS", assessment("EAD", kToday, {{"CORRECT", 31}}));
  append(state.StationDir, "ASSESS", assessment("EAD", earlier, {{"CORRECT", 12}}));
  // ZZZ is a code with no TESTS entry and no right answers.
  append(state.StationDir, "ASSESS", assessment("ZZZ", kToday, {{"CORRECT", 0}}));
  append(state.StationDir, "SCORES",
         {{"SSN", std::string(kId)}, {"CODE", std::string("S22")}, {"SCORE", 900.0}, {"DATE", day(kToday)}});
  append(state.StationDir, "PLACE", {{"SSN", std::string(kId)}, {"CODE", std::string("MA03")}});
  append(state.StationDir, "PLACE", {{"SSN", std::string(kId)}, {"CODE", std::string("QQ01")}});

  BuildPrintTables(state);

  std::map<std::string, std::vector<std::string>> lines;
  auto prints = open(state.StationDir, "ASSE_PRN");
  // Each line reads DATE SCORE TEST|TESTABRV|ORDER. The date takes eight characters, so substr(0,
  // 11) is the date, a space and a two-digit score, and substr(9) starts at the score.
  for (bool more = prints->first(); more; more = prints->next())
    lines[prints->getTrimmed("CODE")].push_back(prints->getString("DATE") + " " + prints->getTrimmed("SCORE") + " " +
                                                prints->getTrimmed("TEST") + "|" + prints->getTrimmed("TESTABRV") + "|" +
                                                prints->getTrimmed("ORDER"));
  ASSERT_EQ(lines["EAD"].size(), 2u) << "one line per day";
  // Today's line comes before the earlier day's.
  EXPECT_EQ(lines["EAD"][0].substr(0, 11), day(kToday).dtos() + " 31");
  EXPECT_EQ(lines["EAD"][1].substr(0, 11), day(earlier).dtos() + " 12");
  EXPECT_NE(lines["EAD"][0].find("Elementary Algebra"), std::string::npos);
  ASSERT_EQ(lines["S22"].size(), 1u);
  EXPECT_EQ(lines["S22"][0].substr(9, 3), "900") << "a score without CORRECT keeps its SCORE";
  ASSERT_EQ(lines["ZZZ"].size(), 1u);
  // The blank score leaves two spaces in a row, so substr(9) begins with a space.
  EXPECT_EQ(lines["ZZZ"][0].substr(9), " Score ZZ|ZZZ|50") << "no score, and labels for a code TESTS lacks";

  std::map<std::string, std::string> placements;
  auto placementPrints = open(state.StationDir, "PLAC_PRN");
  for (bool more = placementPrints->first(); more; more = placementPrints->next())
    placements[placementPrints->getTrimmed("CODE")] =
        placementPrints->getTrimmed("PLACEMENT") + "|" + placementPrints->getTrimmed("ORDER");
  EXPECT_EQ(placements["MA03"], "MATH 110 Intermediate Algebra|60");
  // A code without placement text prints blank, with order 0.
  EXPECT_EQ(placements["QQ01"], "|0");
  // Lower-case la01 still gets its order of 30.
  EXPECT_EQ(PlacementPrintOrder("la01"), 30);
  EXPECT_EQ(PlacementPrintOrder("RA01"), 40);
  EXPECT_EQ(PlacementPrintOrder("EA01"), 50);
}

TEST_F(ClosingStepTest, EarlierRecordsComeFromTheExamineesRecordsOfEachPeriod) {
  // Period 2 masters are in DATA002 and period 1 masters in DATA001.
  const QString spring = state.DataDir + QStringLiteral("DATA002\\");
  const QString fall = state.DataDir + QStringLiteral("DATA001\\");
  // Records of another examinee, which the gathering must leave out.
  const char* other = "999-99-9999";
  append(spring, "STUDMAST", {{"SSN", std::string(kId)}, {"LNAME", std::string("LEE")}});
  append(spring, "STUDMAST", {{"SSN", std::string(other)}, {"LNAME", std::string("OTHER")}});
  append(fall, "QUESMAST", {{"SSN", std::string(kId)}, {"Q22", std::string("BIOL")}});
  append(spring, "ASSEMAST", assessment("EAD", kToday, {{"CORRECT", 30}}));
  append(fall, "ASSEMAST", assessment("ARD", kToday.addMonths(-4), {{"CORRECT", 11}}));
  append(fall, "SCORMAST", {{"SSN", std::string(kId)}, {"CODE", std::string("S21")}, {"SCORE", 700.0}});
  append(fall, "SCORMAST", {{"SSN", std::string(other)}, {"CODE", std::string("S21")}, {"SCORE", 100.0}});

  // With ReportCopies[8] at 1 the list is period 2 alone; at 5 it grows to 2, 999, 1.
  state.ReportCopies[8] = 1;
  EXPECT_EQ(EarlierPeriods(state), QList<int>{2});
  state.ReportCopies[8] = 5;
  // The class-diagnostics period begins with the current one and the summer one after it: neither is
  // earlier; the ability-to-benefit period began with the fall.
  EXPECT_EQ(EarlierPeriods(state), (QList<int>{2, 999, 1}));

  // With no period given, records come from every period EarlierPeriods lists, and only the
  // examinee's.
  GatherEarlierRecords(state, std::nullopt);
  EXPECT_EQ(column(state.StationDir, "STUDENT", "LNAME"), std::vector<std::string>{"LEE"});
  // EAD from period 2 precedes ARD from period 1, following the period order.
  EXPECT_EQ(column(state.StationDir, "ASSESS", "CODE"), (std::vector<std::string>{"EAD", "ARD"}));
  EXPECT_EQ(column(state.StationDir, "ASSETEMP", "CODE"), (std::vector<std::string>{"EAD", "ARD"}));
  // The fall score of 700 is copied, while the other examinee's 100 is not.
  EXPECT_EQ(column(state.StationDir, "SCORES", "SCORE"), std::vector<std::string>{"700"});
  EXPECT_EQ(column(state.StationDir, "SCORTEMP", "CODE"), std::vector<std::string>{"S21"});
  // MajorCode is taken from Q22 of the examinee's fall QUESMAST record.
  EXPECT_EQ(state.MajorCode, "BIOL");

  // Only period 1 now, so ASSETEMP holds its ARD alone.
  GatherEarlierRecords(state, 1);
  EXPECT_EQ(column(state.StationDir, "ASSETEMP", "CODE"), std::vector<std::string>{"ARD"}) << "recreated empty first";
}

}  // namespace
}  // namespace posting
