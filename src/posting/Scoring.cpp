/*
 * Scores an answer string position by position against a key. Choice keys count matching answers
 * as correct and other valid answers as wrong. Rating keys, marked by a first character of "+" or
 * "-", add each rating's value instead. Optional weights turn the counts into TRANSF_SCR according
 * to the method character. applyConversionTable replaces that score from a comma list, and
 * scoreStudySkills scores a fixed 20-item inventory with its own subscore table.
 */
#include "posting/Scoring.h"

#include <algorithm>
#include <QStringList>
#include <cmath>
#include <initializer_list>

#include "core/ConversionError.h"

namespace posting {
namespace {

constexpr int kMaxItems = 100;

// The first character decides for the whole key; after that, only a "-" reverses an item, and any
// other character counts as is.
bool isRatingKey(const QString& key) {
  return !key.isEmpty() && (key[0] == QLatin1Char('+') || key[0] == QLatin1Char('-'));
}

// An invalid response is neither attempted nor wrong, so it ends up in OMIT.
bool validChoice(QChar c) { return QStringLiteral("12345ABCDE").contains(c); }
bool validRating(QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('5'); }

// The option number of a response: "1"-"5" and "A"-"E" both count 1 to 5.
int optionValue(QChar c) {
  if (c >= QLatin1Char('A') && c <= QLatin1Char('E')) return c.unicode() - u'A' + 1;
  return c.unicode() - u'0';
}

// The subscore a pattern position counts for, 1-9, or 0.
int subscoreOf(const QString& pattern, int i) {
  // Positions past the pattern, and "0" or non-digits, count for no subscore, so SS10 is never
  // filled here.
  if (i >= pattern.size()) return 0;
  const QChar d = pattern[i];
  return d >= QLatin1Char('1') && d <= QLatin1Char('9') ? d.unicode() - u'0' : 0;
}

// Example: with 30 correct, 8 wrong and a factor of 0.25, method 5 gives 28, and method 7 gives
// TWGT28. Method 6 looks up the weight at index CORRECT, and any other method rounds the
// item-weight sum.
int weightedScore(const ScoreResult& result, const TestWeights& weights, double sum) {
  const auto corrected = [&] { return result.CORRECT - result.WRONG * weights.errorCorrection; };
  switch (weights.method.unicode()) {
    case u'5': return roundHalfEven(corrected());
    case u'6': return roundHalfEven(weights.weight(result.CORRECT));
    case u'7': return roundHalfEven(weights.weight(roundHalfEven(std::max(0.0, corrected()))));
    default: return roundHalfEven(sum);
  }
}

}  // namespace

// Example: 7 correct of 8 attempts gives 87.5, which rounds to 88.
int ScoreResult::accuracy() const { return ATTEMPT >= 1 ? roundHalfEven(100.0 * CORRECT / ATTEMPT) : 0; }

double TestWeights::weight(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < weights.size() ? weights[static_cast<std::size_t>(i)] : 0.0;
}

int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

QString prepareAnswers(const QString& responses, bool asStored) {
  if (asStored) return responses;
  QString prepared;
  prepared.reserve(responses.size());
  for (const QChar c : responses) {
    // "1" (0x31) plus 16 is "A" (0x41); "6" to "9" become "F" to "I", which validChoice rejects.
    if (c == QLatin1Char(' ') || c == QLatin1Char('0')) prepared.append(QLatin1Char(' '));
    else prepared.append(QChar(static_cast<char16_t>(c.unicode() + 16)));
  }
  return prepared;
}

ScoreResult scoreAnswers(const QString& answers, const ScoringKey& scoring) {
  ScoreResult result;
  const QString key = scoring.key.left(kMaxItems);
  const QString pattern = scoring.pattern.left(kMaxItems);
  const bool rating = isRatingKey(key);
  const TestWeights* weights = scoring.weights ? &*scoring.weights : nullptr;
  const QChar method = weights ? weights->method : QChar();
  double sum = 0.0;
  // The loop follows the key, so extra answers are ignored; a short answer string ends the loop,
  // leaving the remaining items omitted.
  for (int i = 0; i < key.size(); ++i) {
    if (i >= answers.size()) break;
    const QChar c = answers[i];
    const int subscore = subscoreOf(pattern, i);
    if (rating) {
      if (!validRating(c)) continue;
      int value = optionValue(c);
      // Example: with reversedFrom 6, a rating of 2 under "-" counts 4.
      if (key[i] == QLatin1Char('-')) value = scoring.reversedFrom - value;
      ++result.ATTEMPT;
      // Holds the 1-based position of the last valid answer, not a count.
      result.LAST_ATMPT = i + 1;
      result.CORRECT += value;
      if (subscore > 0) result.SS[static_cast<std::size_t>(subscore - 1)] += value;
      continue;
    }
    if (!validChoice(c)) continue;
    ++result.ATTEMPT;
    result.LAST_ATMPT = i + 1;
    // Item weights start at TWGT1; TWGT0 is reached only through methods 6 and 7 when the score is
    // 0.
    const double weight = weights ? weights->weight(i + 1) : 0.0;
    const bool correct = c == key[i];
    if (correct) {
      ++result.CORRECT;
      if (subscore > 0) ++result.SS[static_cast<std::size_t>(subscore - 1)];
    } else {
      ++result.WRONG;
    }
    // Methods 1 and 2 weigh every attempt, 3 and 4 only correct ones.
    if (method == QLatin1Char('1') || (method == QLatin1Char('3') && correct)) sum += weight;
    if (method == QLatin1Char('2') || (method == QLatin1Char('4') && correct)) sum += optionValue(c) * weight;
  }
  if (weights) result.TRANSF_SCR = std::clamp(weightedScore(result, *weights, sum), -99, 999);
  // Counts invalid answers as well as positions past the end of the answers.
  result.OMIT = static_cast<int>(key.size()) - result.ATTEMPT;
  return result;
}

void applyConversionTable(ScoreResult& result, const QString& table) {
  const QStringList entries = table.split(QLatin1Char(','));
  // Only entries closed by a comma count; whatever follows the last comma is ignored.
  const qsizetype closed = entries.size() - 1;
  if (result.CORRECT < 0 || result.CORRECT >= closed) {
    result.TRANSF_SCR = 0;
    return;
  }
  const QString entry = entries[result.CORRECT].trimmed();
  if (entry.isEmpty()) {
    result.TRANSF_SCR = 0;
    return;
  }
  bool ok = false;
  const int value = entry.toInt(&ok);
  // On this throw, TRANSF_SCR keeps its previous value.
  if (!ok) throw core::ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(entry));
  result.TRANSF_SCR = value;
}

ScoreResult scoreStudySkills(const QString& answers) {
  // Each row lists the subscores, 1 to 7, that one item adds its points to.
  static const std::array<std::initializer_list<int>, 20> kSubscores = {{
      {1, 3, 6}, {2, 3, 4, 7}, {1, 5}, {2, 3, 7}, {2, 5}, {1, 3, 7}, {1}, {2, 4, 5}, {3, 6}, {4, 5, 6, 7},
      {3, 7}, {2}, {4, 7}, {3, 6, 7}, {2, 4, 5, 6, 7}, {1, 2, 4, 6, 7}, {3, 4, 7}, {2, 6}, {1, 6, 7}, {3, 7},
  }};
  ScoreResult result;
  for (std::size_t item = 0; item < kSubscores.size(); ++item) {
    // Items past the end of the answers score 0 points.
    const QChar c = static_cast<qsizetype>(item) < answers.size() ? answers[static_cast<qsizetype>(item)] : QChar();
    const int points = c == QLatin1Char('1') ? 5 : c == QLatin1Char('2') ? 3 : c == QLatin1Char('3') ? 1 : 0;
    for (const int subscore : kSubscores[item]) result.SS[static_cast<std::size_t>(subscore - 1)] += points;
  }
  // Only CORRECT and SS are set; ATTEMPT, WRONG and the other counts stay 0.
  for (std::size_t s = 0; s < 7; ++s) result.CORRECT += result.SS[s];
  return result;
}

}  // namespace posting
