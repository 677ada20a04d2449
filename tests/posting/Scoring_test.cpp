/*
 * Checks the posting scorer through its results. prepareAnswers turns stored responses into
 * scoring form. scoreAnswers compares them item by item with a ScoringKey (key, subscore pattern,
 * optional TestWeights) and fills a ScoreResult. applyConversionTable and ScoreResult::accuracy
 * then derive further values from that result. When weights are given, the weighting method sets
 * TRANSF_SCR; without them TRANSF_SCR stays 0. scoreStudySkills is checked on its own, because it
 * scores by points per response and not against a key.
 */
#include "posting/Scoring.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/ConversionError.h"

namespace posting {
namespace {

TEST(PrepareAnswers, ChoicesBecomeLettersAndInventoriesStayAsStored) {
  // Each choice digit becomes the letter of that rank (1 as A, 5 as E) and 0 becomes a blank, so
  // "12 0534" gives "AB  ECD".
  EXPECT_EQ(prepareAnswers(QStringLiteral("12 0534"), false), QStringLiteral("AB  ECD"));
  EXPECT_EQ(prepareAnswers(QStringLiteral("12 0534"), true), QStringLiteral("12 0534"));
}

TEST(ScoreAnswers, ChoiceKeyCountsAndSubscores) {
  struct Case {
    const char* name;
    const char* answers;
    const char* key;
    const char* pattern;
    // last is the 1-based position of the last attempted item; ss holds the first three subscores,
    // where pattern digit d adds to SS[d-1].
    int correct, attempt, wrong, omit, last;
    std::array<int, 3> ss;
  };
  // Second case traced: items 1 and 2 match, and pattern digit 1 puts 2 in SS[0]; item 3 is blank,
  // so it is omitted; item 4 answers D to key C, so it is wrong. That gives three attempts, the
  // last at item 4.
  const Case cases[] = {
      {"all right", "ABCD", "ABCD", "1122", 4, 4, 0, 0, 4, {2, 2, 0}},
      {"one wrong, one withdrawn (a blank after preparation)", "AB D", "ABCC", "1122", 2, 3, 1, 1, 4, {2, 0, 0}},
      {"shorter answers: the missing items are omitted, not wrong", "AB", "ABCD", "1133", 2, 2, 0, 2, 2, {2, 0, 0}},
      {"digits count as responses too", "1B", "AB", "12", 1, 2, 1, 0, 2, {0, 1, 0}},
      {"invalid characters are no response", "FZ?B", "ABCB", "0001", 1, 1, 0, 3, 4, {1, 0, 0}},
      {"a pattern digit of 0 or a non-digit counts for no subscore", "AB", "AB", "0x", 2, 2, 0, 0, 2, {0, 0, 0}},
      {"no answers at all", "", "ABC", "123", 0, 0, 0, 3, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScoreResult r = scoreAnswers(QString::fromLatin1(c.answers),
                                       {QString::fromLatin1(c.key), QString::fromLatin1(c.pattern), std::nullopt});
    EXPECT_EQ(r.CORRECT, c.correct);
    EXPECT_EQ(r.ATTEMPT, c.attempt);
    EXPECT_EQ(r.WRONG, c.wrong);
    EXPECT_EQ(r.OMIT, c.omit);
    EXPECT_EQ(r.LAST_ATMPT, c.last);
    EXPECT_EQ(r.SS[0], c.ss[0]);
    EXPECT_EQ(r.SS[1], c.ss[1]);
    EXPECT_EQ(r.SS[2], c.ss[2]);
    EXPECT_EQ(r.TRANSF_SCR, 0) << "unweighted without a conversion table";
  }
}

// Only the first 100 of the 120 items are scored, and the 20 beyond are not counted as omitted
// either.
TEST(ScoreAnswers, KeyAndPatternAreCutToOneHundredItems) {
  const QString key = QString(120, QLatin1Char('A'));
  const ScoreResult r = scoreAnswers(QString(120, QLatin1Char('A')), {key, QString(120, QLatin1Char('1')), std::nullopt});
  EXPECT_EQ(r.CORRECT, 100);
  EXPECT_EQ(r.SS[0], 100);
  EXPECT_EQ(r.OMIT, 0);
  EXPECT_EQ(r.SS[9], 0);
}

// With a "+"/"-" key, each rating adds its value to CORRECT and to its subscore instead of being
// matched. "5153" with reversedFrom 6 gives 5, 6-1=5, 5 and 6-3=3, a sum of 18; pattern 1212
// splits this into SS[0]=10 and SS[1]=8.
TEST(ScoreAnswers, RatingScaleKeySumsValuesAndReverses) {
  // "+" forward, "-" reversed: 6 - v in the catalogue setup, 5 - v in the WIRM setup.
  ScoringKey own{QStringLiteral("+-+-"), QStringLiteral("1212"), std::nullopt, 6};
  ScoreResult r = scoreAnswers(QStringLiteral("5153"), own);
  EXPECT_EQ(r.CORRECT, 5 + 5 + 5 + 3);
  EXPECT_EQ(r.SS[0], 10);
  EXPECT_EQ(r.SS[1], 8);
  EXPECT_EQ(r.ATTEMPT, 4);
  EXPECT_EQ(r.WRONG, 0);
  EXPECT_GT(r.accuracy(), 100) << "a sum of values may exceed the number attempted";

  // The same key with reversedFrom 5: "51A " gives 5 and 5-1=4, and the letter and the blank count
  // as omitted, so the last attempt is item 2.
  ScoringKey wirm = own;
  wirm.reversedFrom = 5;
  r = scoreAnswers(QStringLiteral("51A "), wirm);
  EXPECT_EQ(r.CORRECT, 5 + 4) << "letters and blanks are no rating";
  EXPECT_EQ(r.ATTEMPT, 2);
  EXPECT_EQ(r.OMIT, 2);
  EXPECT_EQ(r.LAST_ATMPT, 2);
}

// Builds the TestWeights of a ScoringKey from a method character, an error-correction factor and
// the TWGT list.
TestWeights weights(char method, double errorCorrection, std::vector<double> w) {
  return {QLatin1Char(method), errorCorrection, std::move(w)};
}

TEST(ScoreAnswers, WeightingMethods) {
  // Items: 1 right (A), 2 wrong (C for B), 3 right (C), 4 omitted.
  const QString answers = QStringLiteral("ACC ");
  const QString key = QStringLiteral("ABCD");
  // TWGT0 .. TWGT4; every "round" halves to the even neighbour.
  const std::vector<double> w{7.0, 3.5, 2.5, 3.0, 10.0};
  struct Case {
    char method;
    double factor;
    int expected;
  };
  const Case cases[] = {
      {'1', 0, 9},      // 3.5 + 2.5 + 3 (every attempt)
      {'2', 0, 20},     // 1*3.5 + 3*2.5 + 3*3 (value x weight, every attempt)
      {'3', 0, 6},      // 3.5 + 3 = 6.5 (correct items only)
      {'4', 0, 12},     // 1*3.5 + 3*3 = 12.5
      {'5', 0.25, 2},   // 2 - 1*0.25 = 1.75
      {'6', 0, 2},      // TWGT2 = 2.5 (k = CORRECT)
      {'7', 1.0, 4},    // k = round(2 - 1) = 1: TWGT1 = 3.5
      {'9', 0, 0},      // unknown method: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // The empty pattern gives no subscores. CORRECT and WRONG must not change with the method;
    // only TRANSF_SCR does.
    const ScoreResult r = scoreAnswers(answers, {key, QString(), weights(c.method, c.factor, w)});
    EXPECT_EQ(r.TRANSF_SCR, c.expected);
    EXPECT_EQ(r.CORRECT, 2);
    EXPECT_EQ(r.WRONG, 1);
  }
}

TEST(ScoreAnswers, MethodFiveAndSevenBounds) {
  // Nothing right, 100 wrong: method 5 goes negative and stops at -99.
  const QString key = QString(100, QLatin1Char('A'));
  const QString wrong = QString(100, QLatin1Char('B'));
  // Method 5 traced: 0 right minus 100 wrong times 1.0 is -100, held at -99; with three wrong
  // items the result is -3.
  EXPECT_EQ(scoreAnswers(wrong, {key, QString(), weights('5', 1.0, {})}).TRANSF_SCR, -99);
  EXPECT_EQ(scoreAnswers(wrong.left(3), {key, QString(), weights('5', 1.0, {})}).TRANSF_SCR, -3);
  // Method 7 with a negative corrected score takes TWGT0.
  EXPECT_EQ(scoreAnswers(wrong.left(3), {key, QString(), weights('7', 1.0, {42.0, 50.0})}).TRANSF_SCR, 42);
  // A large weight stops at 999; a weight past the list is 0.
  EXPECT_EQ(scoreAnswers(key, {key, QString(), weights('6', 0, {0, 0, 5000})}).TRANSF_SCR, 0);
  // Method 6 takes the TWGT at index CORRECT. In the run above, CORRECT is 100, which lies past
  // the three-entry list, so the result is 0. Here CORRECT is 2, and the weight 5000 is held at
  // 999.
  EXPECT_EQ(scoreAnswers(QStringLiteral("AA"), {QStringLiteral("AA"), QString(), weights('6', 0, {0, 0, 5000})}).TRANSF_SCR,
            999);
}

// The table is a comma-separated list indexed from 0 by CORRECT. An entry counts only when a comma
// ends it, and blanks around it are ignored; every other case yields 0.
TEST(ConversionTable, EntryOfTheCorrectCount) {
  struct Case {
    const char* table;
    int correct;
    int expected;
  };
  const Case cases[] = {
      {"10,12,15,", 0, 10}, {"10,12,15,", 2, 15}, {"10,12,15,", 3, 0},   // past the last entry
      {"10,12,15", 2, 0},                                                 // text after the last comma
      {"10,,15,", 1, 0},                                                  // an empty entry
      {" 10 , 12 ,", 1, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    ScoreResult r;
    r.CORRECT = c.correct;
    // A nonzero start value shows that each case overwrites TRANSF_SCR, even with 0.
    r.TRANSF_SCR = 77;
    applyConversionTable(r, QString::fromLatin1(c.table));
    EXPECT_EQ(r.TRANSF_SCR, c.expected);
  }
  // A 100-item test whose last value has no comma after it: entry 100 is 0.
  QStringList entries;
  // 101 entries 0, 2, ..., 200 are joined with no comma after the last. CORRECT 100 reaches the
  // unterminated 200 and gets 0, while CORRECT 99 gets 198.
  for (int i = 0; i <= 100; ++i) entries << QString::number(i * 2);
  ScoreResult full;
  full.CORRECT = 100;
  applyConversionTable(full, entries.join(QLatin1Char(',')));
  EXPECT_EQ(full.TRANSF_SCR, 0);
  full.CORRECT = 99;
  applyConversionTable(full, entries.join(QLatin1Char(',')));
  EXPECT_EQ(full.TRANSF_SCR, 198);

  ScoreResult bad;
  bad.CORRECT = 1;
  // A comma-ended entry that is not a number throws, rather than yielding 0.
  EXPECT_THROW(applyConversionTable(bad, QStringLiteral("1,x,")), core::ConversionError);
}

TEST(StudySkills, PointsPerResponseAddedToEachSubscore) {
  // Item 1 (subscores 1, 3, 6) answered "1": 5 points each; item 2 (2, 3, 4, 7) "2": 3 each;
  // item 7 (1) "3": 1; everything else no points.
  QString answers(20, QLatin1Char('4'));
  answers[0] = QLatin1Char('1');
  answers[1] = QLatin1Char('2');
  answers[6] = QLatin1Char('3');
  const ScoreResult r = scoreStudySkills(answers);
  EXPECT_EQ(r.SS[0], 5 + 1);
  EXPECT_EQ(r.SS[1], 3);
  EXPECT_EQ(r.SS[2], 5 + 3);
  EXPECT_EQ(r.SS[3], 3);
  EXPECT_EQ(r.SS[4], 0);
  EXPECT_EQ(r.SS[5], 5);
  EXPECT_EQ(r.SS[6], 3);
  // CORRECT is the total of the seven subscores (28), not a count of items, and ATTEMPT is left at
  // 0.
  EXPECT_EQ(r.CORRECT, 6 + 3 + 8 + 3 + 0 + 5 + 3);
  EXPECT_EQ(r.ATTEMPT, 0);
  // All "1": every item's 5 points once per subscore it belongs to (55 memberships).
  EXPECT_EQ(scoreStudySkills(QString(20, QLatin1Char('1'))).CORRECT, 5 * 55);
  EXPECT_EQ(scoreStudySkills(QString()).CORRECT, 0);
}

TEST(Accuracy, RoundedHalfToEven) {
  ScoreResult r;
  // With nothing attempted, accuracy is 0.
  EXPECT_EQ(r.accuracy(), 0);
  r.ATTEMPT = 8;
  r.CORRECT = 1;  // 12.5 -> 12
  EXPECT_EQ(r.accuracy(), 12);
  r.CORRECT = 3;  // 37.5 -> 38
  EXPECT_EQ(r.accuracy(), 38);
}

}  // namespace
}  // namespace posting
