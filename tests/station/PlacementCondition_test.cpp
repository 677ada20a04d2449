// Placement conditions on a fresh demo college: the college's condition rows
// for MATHCHOS.CPR and ACCUDOWN.CPR against the examinee's session tables, and
// condition tables of our own for the "<> 0" rule, questionnaire values and
// the illogical and uncreatable cases.

#include <gtest/gtest.h>

#include <QFile>

#include "ScriptedInteraction.h"
#include "core/SessionState.h"
#include "democollege/DemoCollegeFixture.h"
#include "platform/DrivePath.h"
#include "station/PlacementCondition.h"
#include "xbase/field_list.h"
#include "xbase/table.h"

namespace {

using station::BuildConditionQuery;
using station::ConditionValueSource;
using station::EvaluatePlacementCondition;

// One row of the condition table that ownConditions writes: the profile and test code it belongs
// to, its place in the query (Order), a field definition for the values table in the same
// "name,type,length,decimals" form parseFieldList reads, and a fragment of the WHERE clause.
struct ConditionRow {
  const char* profile;
  const char* code;
  int order;
  const char* varField;
  const char* sqlCond;
};

class PlacementConditionDemo : public democollege::testing::DemoCollegeFixture {
 protected:
  void SetUp() override {
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.deriveFolders();
    state.StationDir = QStringLiteral("C:\\ZOLTCPT\\");
    state.TestingPeriod = 2;
    // Each session table starts empty, so only the records a test appends are seen by the
    // condition.
    for (const char* table : {"STUDENT", "QUESTION", "SCORES", "ASSESS"}) freshSessionTable(table);
  }

  // Turns a drive-letter path such as C:\ZOLTCPT\SCORES.DBF into the host path the xbase tables
  // open.
  static std::string host(const QString& driveText) { return platform::hostPath(driveText).toStdString(); }

  // The session table emptied: a copy of the template's structure.
  void freshSessionTable(const char* name) {
    const QString file = QLatin1String(name) + QStringLiteral(".DBF");
    auto templateTable = xbase::Table::open(host(state.DataDir + file));
    // The loops call this again between cases, so each case starts from a table with the
    // template's fields and no records.
    templateTable->copyStructureTo(host(state.StationDir + file));
  }

  void append(const char* table, const std::vector<std::pair<std::string, std::string>>& values) {
    auto t = xbase::Table::open(host(state.StationDir + QLatin1String(table) + QStringLiteral(".DBF")));
    t->append();
    for (const auto& [field, value] : values) {
      // Every value is given as text. A Numeric field takes it through std::stod, so "640" is
      // stored as 640.0, and any other field kind stores the text as it is.
      if (t->field(*t->fieldIndex(field)).kind() == xbase::FieldKind::Numeric)
        t->setDouble(field, std::stod(value));
      else
        t->setString(field, value);
    }
    // Writes the appended record with the values set above.
    t->post();
  }

  // One ASSESS record for examinee 123-45-6789. The condition reads CORRECT and ACCURACY under
  // names like EAD_CORRECT.
  void assessment(const char* code, int correct, int accuracy) {
    append("ASSESS", {{"SSN", "123-45-6789"}, {"CODE", code}, {"CORRECT", std::to_string(correct)},
                      {"ACCURACY", std::to_string(accuracy)}});
  }
  void score(const char* code, int value) {
    append("SCORES", {{"SSN", "123-45-6789"}, {"CODE", code}, {"SCORE", std::to_string(value)}});
  }

  // A condition table of our own in C:\OWNSET\ (rows written in the order given).
  void ownConditions(const std::vector<ConditionRow>& rows) {
    QDir(onC(QString())).mkpath(QStringLiteral("OWNSET"));
    state.SetDir = QStringLiteral("C:\\OWNSET\\");
    // Called again in a loop further down, so each call starts a new table with only the rows
    // given.
    auto table = xbase::Table::create(host(state.SetDir + QStringLiteral("Condition.adt")),
                                      xbase::parseFieldList("CPT_PRO,C,12,0;Code,C,7,0;Order,N,2,0;VarField,C,40,0;SQLCond,C,80,0;"));
    for (const ConditionRow& row : rows) {
      table->append();
      table->setString("CPT_PRO", row.profile);
      table->setString("Code", row.code);
      table->setInteger("Order", row.order);
      table->setString("VarField", row.varField);
      table->setString("SQLCond", row.sqlCond);
      table->post();
    }
  }

  core::SessionState state;
};

// The cases bracket the MATHCHOS rule for IAD at 35 correct and 70 accuracy, both inclusive. 35/70
// is given, while 34/90 and 40/69 each miss by one.
TEST_F(PlacementConditionDemo, IntermediateAlgebraFollowsAGoodElementaryAlgebraResult) {
  const struct {
    int correct;
    int accuracy;
    bool given;
  } cases[] = {{35, 70, true}, {50, 100, true}, {34, 90, false}, {40, 69, false}, {0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.correct << " " << c.accuracy);
    freshSessionTable("ASSESS");
    assessment("EAD", c.correct, c.accuracy);
    assessment("ARD", 50, 100);  // another test's results do not count
    EXPECT_EQ(EvaluatePlacementCondition(state, QStringLiteral("MATHCHOS.CPR"), QStringLiteral("IAD")), c.given);
  }
}

// 40/60 fails on accuracy and 30/75 fails on correct. Taking the highest CORRECT (40) and the
// highest ACCURACY (75) across the two records passes both limits.
TEST_F(PlacementConditionDemo, EachValueIsTheBestOfTheExamineesRecords) {
  // Neither attempt is good enough on its own; the best of each value is.
  assessment("EAD", 40, 60);
  assessment("EAD", 30, 75);
  EXPECT_TRUE(EvaluatePlacementCondition(state, QStringLiteral("MATHCHOS.CPR"), QStringLiteral("IAD")));
  // The values gathered for the examinee stay behind in PCONDTMP.ADT, one record with a field per
  // VarField.
  auto values = xbase::Table::open(host(state.StationDir + QStringLiteral("PCONDTMP.ADT")));
  ASSERT_TRUE(values->first());
  EXPECT_EQ(values->getInteger("EAD_CORRECT"), 40);
  EXPECT_EQ(values->getInteger("EAD_ACCURACY"), 75);
}

// The ACCUDOWN cases bracket the EAD rule at S23 of at least 650 and S24 of at most 759.
TEST_F(PlacementConditionDemo, TheDownloadProfileGivesTheDiagnosticOnImportedScores) {
  const struct {
    int s23;
    int s24;
    bool given;
  } cases[] = {{650, 700, true}, {700, 759, true}, {649, 700, false}, {700, 760, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s23 << " " << c.s24);
    freshSessionTable("SCORES");
    score("S23", c.s23);
    score("S24", c.s24);
    EXPECT_EQ(EvaluatePlacementCondition(state, QStringLiteral("ACCUDOWN.CPR"), QStringLiteral("EAD")), c.given);
  }
}

TEST_F(PlacementConditionDemo, ACodeWithoutConditionRowsIsNotGiven) {
  assessment("EAD", 45, 90);
  // MATHCHOS has rows, but none for ARD.
  EXPECT_FALSE(EvaluatePlacementCondition(state, QStringLiteral("MATHCHOS.CPR"), QStringLiteral("ARD")));
  // A profile with no condition rows at all defines no values: its tests are given.
  EXPECT_TRUE(EvaluatePlacementCondition(state, QStringLiteral("MATHPLAC.CPR"), QStringLiteral("IAD")));
}

// No Condition table exists in the station folder, so MATHCHOS's rows are never read.
TEST_F(PlacementConditionDemo, WithoutAConditionTableEveryConditionalTestIsGiven) {
  state.SetDir = state.StationDir;
  EXPECT_TRUE(EvaluatePlacementCondition(state, QStringLiteral("MATHCHOS.CPR"), QStringLiteral("IAD")));
}

TEST_F(PlacementConditionDemo, AProfileWithoutValueDefinitionsGivesItsTests) {
  // The VarField is empty, so no values are defined, and the test is given even though "1 = 0" can
  // never match.
  ownConditions({{"PLAIN.CPR", "IAD", 1, "", "1 = 0"}});
  EXPECT_TRUE(EvaluatePlacementCondition(state, QStringLiteral("PLAIN.CPR"), QStringLiteral("IAD")));
}

TEST_F(PlacementConditionDemo, LinesRunInTheirOrderWhateverTheRowOrder) {
  // The rows are stored with Order 2 first. Joined by Order they read "(EAD_CORRECT >= 35" then
  // "AND EAD_ACCURACY >= 70)". In row order the brackets would be unbalanced and the criteria
  // would be reported as illogical.
  ownConditions({{"ORDER.CPR", "IAD", 2, "EAD_ACCURACY,N,3,0", "AND EAD_ACCURACY >= 70)"},
                 {"ORDER.CPR", "IAD", 1, "EAD_CORRECT,N,3,0", "(EAD_CORRECT >= 35"}});
  assessment("EAD", 40, 80);
  // Captures any message box. Here none may appear.
  qex::testing::ScriptedInteraction boxes;
  EXPECT_TRUE(EvaluatePlacementCondition(state, QStringLiteral("ORDER.CPR"), QStringLiteral("IAD")));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(PlacementConditionDemo, ANotZeroLineGivesTheTestOnlyWhenNoRecordMatches) {
  // With no S21 score the single line does not match, so the "<> 0" rule gives the test. A score
  // of 640 matches, and the test is withheld.
  ownConditions({{"ESL.CPR", "LAN", 1, "S21,N,6,0", "S21 <> 0"}});
  EXPECT_TRUE(EvaluatePlacementCondition(state, QStringLiteral("ESL.CPR"), QStringLiteral("LAN")));
  score("S21", 640);
  EXPECT_FALSE(EvaluatePlacementCondition(state, QStringLiteral("ESL.CPR"), QStringLiteral("LAN")));
}

TEST_F(PlacementConditionDemo, QuestionnaireAndStudentAnswersAreCompared) {
  // Q3 comes from STUDENT and Q9 from QUESTION. The query is upper-cased, so 'y' compares against
  // the stored "Y". The first pass fails only on Q9 = '1'.
  ownConditions({{"ESL.CPR", "LAN", 1, "Q9,C,1,0", "Q9 = '2'"}, {"ESL.CPR", "LAN", 2, "Q3,C,1,0", "AND Q3 = 'y'"}});
  append("STUDENT", {{"SSN", "123-45-6789"}, {"Q3", "Y"}});
  append("QUESTION", {{"SSN", "123-45-6789"}, {"Q9", "1"}});
  EXPECT_FALSE(EvaluatePlacementCondition(state, QStringLiteral("ESL.CPR"), QStringLiteral("LAN")));
  freshSessionTable("QUESTION");
  append("QUESTION", {{"SSN", "123-45-6789"}, {"Q9", "2"}});
  EXPECT_TRUE(EvaluatePlacementCondition(state, QStringLiteral("ESL.CPR"), QStringLiteral("LAN")));
}

TEST_F(PlacementConditionDemo, IllogicalCriteriaAreReportedAndTheTestIsNotGiven) {
  // A broken operator, a subquery on sqlite_master, a second statement after a semicolon, and a
  // field the values table lacks. Each must end in the one "illogical" message and a test that is
  // not given.
  const char* const lines[] = {"S23 >>= 5", "S23 > (SELECT COUNT(*) FROM sqlite_master)", "S23 > 0; DELETE FROM PCONDTMP",
                               "NOSUCHFIELD = 1"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    ownConditions({{"BAD.CPR", "EAD", 1, "S23,N,6,0", line}});
    // A new capture for each line, so shownTexts holds only that line's message.
    qex::testing::ScriptedInteraction boxes;
    EXPECT_FALSE(EvaluatePlacementCondition(state, QStringLiteral("BAD.CPR"), QStringLiteral("EAD")));
    EXPECT_EQ(boxes.shownTexts(), QStringList({"Criteria for EAD are illogical."}));
  }
}

TEST_F(PlacementConditionDemo, AValuesTableThatCannotBeMadeGivesTheTest) {
  // X is not a field type, so the values table cannot be created. Unlike illogical criteria, this
  // gives the test.
  ownConditions({{"BAD.CPR", "EAD", 1, "S23,X,6,0", "S23 > 0"}});
  qex::testing::ScriptedInteraction boxes;
  EXPECT_TRUE(EvaluatePlacementCondition(state, QStringLiteral("BAD.CPR"), QStringLiteral("EAD")));
  EXPECT_EQ(boxes.shownTexts(), QStringList({"Unable to create Placement Condition Table"}));
}

TEST_F(PlacementConditionDemo, TheGatherRefillsTheSessionTablesForThePeriodBeforeTheValuesAreRead) {
  int gatheredPeriod = 0;
  // Stands in for the gather. It records the period it is called with and appends the only ASSESS
  // record, so the true result depends on the gather running before the values are read.
  const auto gather = [&](int period) {
    gatheredPeriod = period;
    assessment("EAD", 45, 90);
  };
  EXPECT_TRUE(EvaluatePlacementCondition(state, QStringLiteral("MATHCHOS.CPR"), QStringLiteral("IAD"), gather));
  EXPECT_EQ(gatheredPeriod, 2);
}

// The cases show the source of each name. Q1 and q6 (the case does not matter) come from Student.
// Q7, Q21A and AQ37 come from Question. S23 and SS1 come from Score. Names with a test code and an
// underscore come from Assessment.
TEST(PlacementConditionRules, FieldNamesTellWhereTheirValuesComeFrom) {
  const struct {
    const char* name;
    ConditionValueSource source;
  } cases[] = {{"Q1", ConditionValueSource::Student},    {"q6", ConditionValueSource::Student},
               {"Q7", ConditionValueSource::Question},   {"Q21A", ConditionValueSource::Question},
               {"AQ37", ConditionValueSource::Question}, {"S23", ConditionValueSource::Score},
               {"SS1", ConditionValueSource::Score},     {"EAD_SS2", ConditionValueSource::Assessment},
               {"ARD_CORRECT", ConditionValueSource::Assessment}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(station::ConditionValueSourceOf(QLatin1String(c.name)), c.source);
  }
}

TEST(PlacementConditionRules, TheQueryIsUpperCasedAndANotZeroLineTurnsItRound) {
  // The lines follow "SELECT * FROM PCONDTMP\nWHERE" one per line, with everything upper-cased,
  // even the literal 'a'. With no "<> 0" line, a match gives the test.
  const station::ConditionQuery plain = BuildConditionQuery({QStringLiteral("q9 = 'a'"), QStringLiteral("and S23 > 0")});
  EXPECT_EQ(plain.text, QStringLiteral("SELECT * FROM PCONDTMP\nWHERE\nQ9 = 'A'\nAND S23 > 0"));
  EXPECT_FALSE(plain.givenWhenNoMatch);
  // The lower-case "or s24 <> 0" still counts, because only the "<> 0" text is looked for.
  EXPECT_TRUE(BuildConditionQuery({QStringLiteral("S23 > 5"), QStringLiteral("or s24 <> 0")}).givenWhenNoMatch);
  // The rule looks for the text "<> 0" as the college writes it.
  EXPECT_FALSE(BuildConditionQuery({QStringLiteral("S24 <>0")}).givenWhenNoMatch);
}

}  // namespace
