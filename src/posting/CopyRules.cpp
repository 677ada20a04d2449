/*
 * Puts the copy rules into practice as plain text tests. Each value is trimmed before it is
 * compared, so fields padded with blanks compare the same as bare ones.
 */
#include "posting/CopyRules.h"

namespace posting {
namespace {

bool isAnswerDigit(const QString& value) {
  // Exactly one character from 1 to 9: "10" and "0" fail, and so does " 1" unless the caller trims
  // it first.
  return value.size() == 1 && value[0] >= QLatin1Char('1') && value[0] <= QLatin1Char('9');
}

bool isBlankOrZero(const QString& value) {
  const QString trimmed = value.trimmed();
  // Blank and "0" are treated alike; "00" is neither.
  return trimmed.isEmpty() || trimmed == QLatin1String("0");
}

}  // namespace

void OmitList::add(const QString& question, const QString& responseNumber) {
  // Keys are trimmed and upper-cased, so "q13 " and "Q13" are the same question; adding a question
  // again replaces its number.
  m_responses.insert(question.trimmed().toUpper(), responseNumber.trimmed());
}

std::optional<QString> OmitList::omitResponse(const QString& question) const {
  const auto found = m_responses.constFind(question.trimmed().toUpper());
  if (found == m_responses.constEnd()) return std::nullopt;
  return *found;
}

bool blankRuleCopiesOnPrefill(const QString& target, const QString& source) {
  return target.trimmed().isEmpty() && !source.trimmed().isEmpty();
}

bool blankRuleCopiesOnMerge(const QString& target, const QString& source, bool update) {
  return (target.trimmed().isEmpty() || update) && !source.trimmed().isEmpty();
}

std::optional<QString> answerRulePrefill(const QString& question, const QString& target, const QString& source,
                                         const OmitList& omits) {
  QString value = source.trimmed();
  // Example: source "0" with omit number "5" gives "5"; with no omit entry it gives an empty
  // value, and nothing is returned.
  if (value == QLatin1String("0")) value = omits.omitResponse(question).value_or(QString());
  if (!isBlankOrZero(target) || isBlankOrZero(value)) return std::nullopt;
  return value;
}

bool answerRuleCopiesOnMerge(const QString& target, const QString& source, bool updateQuestionnaire) {
  return (!isAnswerDigit(target.trimmed()) || updateQuestionnaire) && isAnswerDigit(source.trimmed());
}

bool optionRuleCopiesOnMerge(const QString& target, const QString& source, bool updateQuestionnaire) {
  const QString from = source.trimmed();
  // A target already at "1" is overwritten only when the update switch is on.
  return (target.trimmed() != QLatin1String("1") || updateQuestionnaire) &&
         (from == QLatin1String("0") || from == QLatin1String("1"));
}

QString omitRuleValue(const QString& question, const QString& registrationValue, const OmitList& omits) {
  const std::optional<QString> omit = omits.omitResponse(question);
  // An empty omit number never matches, so a blank registration value is not turned into "0".
  if (omit && !omit->isEmpty() && registrationValue.trimmed() == *omit) return QStringLiteral("0");
  return registrationValue;
}

}  // namespace posting
