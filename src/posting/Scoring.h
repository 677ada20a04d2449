#pragma once
// Scoring of one test's answer string against its key: the counts, the last
// item attempted, the transformed score (weights or conversion table) and the
// subscores of an assessment record. Pure functions on strings; where the key
// comes from is ScoreTest's business (ScoreTest.h).

#include <QChar>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace posting {

// The sixteen results, named as the assessment fields they fill.
struct ScoreResult {
  int CORRECT = 0;
  int ATTEMPT = 0;
  int WRONG = 0;
  int OMIT = 0;
  int LAST_ATMPT = 0;
  int TRANSF_SCR = 0;
  std::array<int, 10> SS{};  // SS1 ... SS10; the pattern reaches SS1 ... SS9 only

  // round(100 x CORRECT / ATTEMPT), 0 without an attempt; a rating-scale
  // test may pass 100 because CORRECT is a sum of values.
  int accuracy() const;
};

// Weighting of a test in the college's own (WIRM) setup.
struct TestWeights {
  QChar method;                 // first character of TWGTFLAG1, "1" ... "7"
  double errorCorrection = 0.0;
  std::vector<double> weights;  // TWGT0, TWGT1, ... as far as the fields go

  double weight(int i) const;   // 0 beyond the list
};

struct ScoringKey {
  QString key;      // one character per item; "+"/"-" first: a rating-scale key
  QString pattern;  // subscore digit per item
  std::optional<TestWeights> weights;
  int reversedFrom = 6;  // a reversed rating v counts as reversedFrom - v (5 in the WIRM setup)
};

// Rounds to the nearest whole number, halves to the even neighbour.
int roundHalfEven(double value);

// The answers as scored: inventories as stored (asStored); otherwise a blank
// or "0" becomes a blank and any other character moves 16 code points up, so
// that "1" ... "5" meet the letter keys "A" ... "E".
QString prepareAnswers(const QString& responses, bool asStored);

// Scores prepared answers: key and pattern cut to 100 characters; positions
// past the end of the answers are omitted, never wrong.
ScoreResult scoreAnswers(const QString& answers, const ScoringKey& key);

// The conversion table of the catalogue ("12,15,19,..."): TRANSF_SCR becomes
// entry[CORRECT]; an empty entry, an entry past the last comma or past the
// table gives 0. Throws ConversionError when the entry is not a whole number.
void applyConversionTable(ScoreResult& result, const QString& table);

// The 20-item study-skills inventory: "1" 5 points, "2" 3, "3" 1; each item
// adds its points to its subscores; CORRECT is the sum of SS1 ... SS7.
ScoreResult scoreStudySkills(const QString& answers);

}  // namespace posting
