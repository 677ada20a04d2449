/*
 * Checks how a subtest name maps to its returned score code and how that score becomes the integer
 * stored. Also checks StoredInTenths, which converts standard errors and percentile ranks.
 */
#include "autopost/ReturnedScoreCodes.h"

#include <gtest/gtest.h>

namespace autopost {
namespace {

struct ScoreCase {
  const char* name;
  double score;
  const char* code;  // nullptr: the station keeps no such score
  int stored;
};

class ReturnedScoreCodes : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ReturnedScoreCodes, NameGivesTheCodeAndTheScoreAsStored) {
  const ScoreCase& c = GetParam();
  // Lowercase names still match, as "Reading Comprehension" shows.
  const std::optional<QString> code = ReturnedScoreCode(QString::fromLatin1(c.name));
  if (!c.code) {
    // gtest only evaluates the streamed message on failure, that is, when a code was found, so the
    // dereference shows the unexpected code.
    EXPECT_FALSE(code) << code->toStdString();
    return;
  }
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, QString::fromLatin1(c.code));
  EXPECT_EQ(StoredReturnedScore(*code, c.score), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReturnedScoreCodes,
    ::testing::Values(ScoreCase{"ESL LISTENING", 7.25, "S39", 73},  // 72.5 lifted past the half
                      ScoreCase{"LOEP : LISTENING", 7.25, "S39", 73}, ScoreCase{"WRITEPLACER ESL", 5, "S30", 5},
                      ScoreCase{"WRITEPLACER PLUS ELECTRONIC SCORING", 6.5, "S20", 7},
                      ScoreCase{"Reading Comprehension", 84, "S21", 840},  // matched in upper case
                      ScoreCase{"SENTENCE STRUCTURE", 91.04, "S22", 910}, ScoreCase{"SENTENCE SKILLS", 91.05, "S22", 911},
                      ScoreCase{"ARITHMETIC", 0, "S23", 0}, ScoreCase{"ELEMENTARY ALGEBRA", 48, "S24", 480},
                      ScoreCase{"COLLEGE LEVEL MATH", 52.3, "S25", 523}, ScoreCase{"ESL READING SKILLS", 72, "S26", 720},
                      ScoreCase{"LOEP : SENTENCE MEANING", 1, "S27", 10}, ScoreCase{"ESL LANGUAGE USE", 2, "S28", 20},
                      ScoreCase{"ESL  LISTENING", 7, nullptr, 0}, ScoreCase{"", 7, nullptr, 0},
                      ScoreCase{"STUDY SKILLS", 7, nullptr, 0}),
    [](const ::testing::TestParamInfo<ScoreCase>& scoreCase) { return "Case" + std::to_string(scoreCase.index); });

// Unlike the scores, exact halves go to the even neighbour: 4.25 is 42.5 tenths and becomes 42,
// while 4.35 is 43.5 and becomes 44.
TEST(ReturnedScoreTenths, StandardErrorAndRankAreTenthsRoundedHalfEven) {
  EXPECT_EQ(StoredInTenths(0.4), 4);
  EXPECT_EQ(StoredInTenths(55), 550);
  EXPECT_EQ(StoredInTenths(4.25), 42);
  EXPECT_EQ(StoredInTenths(4.35), 44);
}

}  // namespace
}  // namespace autopost
