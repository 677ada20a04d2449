/*
 * Scores demo college item tests through ScoreTest, both with the catalogue key and with the
 * college setup, which UseWirmSetup switches on. The fixture builds a session state whose
 * TestNumber comes from the demo test list. It also builds a response string from the test's own
 * answer key, so the counts of right and wrong answers are known in advance. The tests check
 * counts, omitted items, subscores, transformed scores from conversion tables or weights, and the
 * group code. They also check that an unknown code or a missing number scores nothing.
 */
#include "posting/ScoreTest.h"

#include <gtest/gtest.h>

#include "ScriptedInteraction.h"
#include "democollege/DemoCollegeFixture.h"
#include "democollege/DemoItems.h"

namespace posting {
namespace {

class ScoreTestOnDemoCollege : public democollege::testing::DemoCollegeFixture {
 protected:
  // TestNumber stays 0 when no demo test has the code, which the last test relies on by passing
  // "none".
  static core::SessionState demoState(bool wirm, const QString& code) {
    core::SessionState state = stationState();
    state.UseWirmSetup = wirm;
    state.TestingPeriod = 2;
    const democollege::DemoItemTest* test = nullptr;
    for (const democollege::DemoItemTest& t : democollege::DemoItemTests())
      if (t.code == code) test = &t;
    state.TestNumber = test ? test->number : 0;
    return state;
  }
  // The item test's own key answered right on the first `right` items, wrong on the next `wrong`.
  static QString answers(const QString& code, int right, int wrong) {
    const QString key = democollege::DemoItemTestByCode(code).answerKey();
    QString result;
    for (int i = 0; i < right + wrong; ++i)
      result += i < right ? key[i] : (key[i] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A'));
    return result;
  }
};

TEST_F(ScoreTestOnDemoCollege, CatalogueKeyWhenTheCollegeSetupIsOff) {
  const core::SessionState state = demoState(false, QStringLiteral("EAD"));
  ASSERT_GT(state.TestNumber, 0);
  const ScoredTest scored =
      ScoreTest(state, state.TestNumber, QStringLiteral("EAD"), answers(QStringLiteral("EAD"), 10, 5), democollege::testing::kToday);
  EXPECT_EQ(scored.result.CORRECT, 10);
  EXPECT_EQ(scored.result.WRONG, 5);
  EXPECT_EQ(scored.result.LAST_ATMPT, 15);
  // Items after the last one attempted count as omitted: 50 - 15 = 35.
  EXPECT_EQ(scored.result.OMIT, 50 - 15);
  EXPECT_EQ(scored.result.TRANSF_SCR, 0) << "no weights and no conversion table";
  EXPECT_EQ(scored.groupCode, "");
  int subscores = 0;
  for (const int s : scored.result.SS) subscores += s;
  EXPECT_EQ(subscores, 10) << "each right item counts for its one subscore";
}

TEST_F(ScoreTestOnDemoCollege, CatalogueConversionTableGivesTheTransformedScore) {
  const democollege::DemoItemTest& readiness = democollege::DemoItemTestByCode(QStringLiteral("ARD"));
  ASSERT_FALSE(readiness.conversion.empty());
  for (const bool wirm : {false, true}) {
    SCOPED_TRACE(wirm ? "college setup" : "catalogue");
    const core::SessionState state = demoState(wirm, QStringLiteral("ARD"));
    const ScoredTest scored = ScoreTest(state, state.TestNumber, QStringLiteral("ARD"), answers(QStringLiteral("ARD"), 7, 2),
                                        democollege::testing::kToday, 2);
    EXPECT_EQ(scored.result.CORRECT, 7);
    // The conversion table is indexed by the number right, so 7 right reads entry 7 in either
    // setup.
    EXPECT_EQ(scored.result.TRANSF_SCR, readiness.conversion[7]);
  }
}

TEST_F(ScoreTestOnDemoCollege, CollegeSetupWeightsAndGroupCode) {
  // EAD is weighted by method 5 with an error correction of 0.25.
  const core::SessionState state = demoState(true, QStringLiteral("EAD"));
  const ScoredTest scored = ScoreTest(state, state.TestNumber, QStringLiteral("EAD"), answers(QStringLiteral("EAD"), 10, 6),
                                      democollege::testing::kToday, 2);
  EXPECT_EQ(scored.result.CORRECT, 10);
  EXPECT_EQ(scored.result.TRANSF_SCR, 8);  // 10 - 6 x 0.25 = 8.5, half to even
  EXPECT_EQ(scored.groupCode, "MATHDIAG");
}

TEST_F(ScoreTestOnDemoCollege, UnknownCodeInTheCollegeSetupScoresNothing) {
  qex::testing::ScriptedInteraction boxes;
  const core::SessionState state = demoState(true, QStringLiteral("ZZZ"));
  const ScoredTest scored = ScoreTest(state, state.TestNumber, QStringLiteral("ZZZ"), QStringLiteral("ABCDE"), democollege::testing::kToday, 2);
  EXPECT_EQ(scored.result.ATTEMPT, 0);
  EXPECT_EQ(scored.result.OMIT, 0);
  // The box names the missing code, and ATTEMPT and OMIT both stay 0.
  EXPECT_EQ(boxes.shownTexts(), QStringList{"Can't find ZZZ in Tests. Unable to score test"});
}

TEST_F(ScoreTestOnDemoCollege, NothingToScoreWithoutATestNumberOrCode) {
  core::SessionState own = demoState(false, QStringLiteral("none"));
  // A zero TestNumber without the college setup, and a blank code with it, each give a result with
  // nothing attempted.
  EXPECT_EQ(ScoreTest(own, own.TestNumber, QStringLiteral("EAD"), QStringLiteral("AAAA"), democollege::testing::kToday).result.ATTEMPT, 0);
  const core::SessionState wirm = demoState(true, QStringLiteral("EAD"));
  EXPECT_EQ(ScoreTest(wirm, wirm.TestNumber, QStringLiteral(" "), QStringLiteral("AAAA"), democollege::testing::kToday, 2).result.ATTEMPT, 0);
}

}  // namespace
}  // namespace posting
