/*
 * Maps the subtest names a record returns to the station's score codes through a fixed table,
 * where several names share one code. It also converts the returned values to the integers that
 * are stored. Lookup upper-cases the given name, and every conversion rounds through
 * posting::roundHalfEven.
 */
#include "autopost/ReturnedScoreCodes.h"

#include <QHash>

#include "posting/Scoring.h"

namespace autopost {
namespace {

// The nudge is added before scaling. For example, 85.25 becomes 85.2501 and then 852.501, which
// rounds to 853 instead of sitting exactly on a half.
constexpr double kRoundingNudge = 0.0001;

const QHash<QString, QString>& scoreCodes() {
  static const QHash<QString, QString> codes{
      {QStringLiteral("WRITEPLACER PLUS ELECTRONIC SCORING"), QStringLiteral("S20")},
      {QStringLiteral("READING COMPREHENSION"), QStringLiteral("S21")},
      {QStringLiteral("SENTENCE SKILLS"), QStringLiteral("S22")},
      {QStringLiteral("SENTENCE STRUCTURE"), QStringLiteral("S22")},
      {QStringLiteral("ARITHMETIC"), QStringLiteral("S23")},
      {QStringLiteral("ELEMENTARY ALGEBRA"), QStringLiteral("S24")},
      {QStringLiteral("COLLEGE LEVEL MATH"), QStringLiteral("S25")},
      {QStringLiteral("LOEP : READING SKILLS"), QStringLiteral("S26")},
      {QStringLiteral("ESL READING SKILLS"), QStringLiteral("S26")},
      {QStringLiteral("LOEP : SENTENCE MEANING"), QStringLiteral("S27")},
      {QStringLiteral("ESL SENTENCE MEANING"), QStringLiteral("S27")},
      {QStringLiteral("LOEP : LANGUAGE USAGE"), QStringLiteral("S28")},
      {QStringLiteral("ESL LANGUAGE USE"), QStringLiteral("S28")},
      {QStringLiteral("WRITEPLACER ESL"), QStringLiteral("S30")},
      {QStringLiteral("LOEP : LISTENING"), QStringLiteral("S39")},
      {QStringLiteral("ESL LISTENING"), QStringLiteral("S39")},
  };
  return codes;
}

}  // namespace

std::optional<QString> ReturnedScoreCode(const QString& subtestName) {
  const auto found = scoreCodes().constFind(subtestName.toUpper());
  if (found == scoreCodes().cend()) return std::nullopt;
  return *found;
}

int StoredReturnedScore(const QString& code, double score) {
  // S20 and S30 are stored as whole numbers, so a score of 6 stores 6, while S21 stores 72.4 as
  // 724.
  const bool wholeNumbers = code == u"S20" || code == u"S30";
  return posting::roundHalfEven((score + kRoundingNudge) * (wholeNumbers ? 1 : 10));
}

// No nudge is added here, so 4.25 gives 42.5 and the half is left to roundHalfEven.
int StoredInTenths(double value) { return posting::roundHalfEven(value * 10); }

}  // namespace autopost
