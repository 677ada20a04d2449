#pragma once
// The rules by which one examinee record fills another, field by field: a
// returning examinee's registration record from the period masters (prefill),
// a master record from the session record (merge), and the session tables from
// the registration record (the omit rule). They decide only whether and what
// to copy; the callers read and write the tables.

#include <QHash>
#include <QString>
#include <optional>

namespace posting {

// Questions of the background questionnaire that have an "omit" response: the
// question (registration field name, "Q13") and that response's number. The
// registration record keeps the omit answer as its number; every other table
// keeps it as "0".
class OmitList {
 public:
  void add(const QString& question, const QString& responseNumber);
  std::optional<QString> omitResponse(const QString& question) const;

 private:
  QHash<QString, QString> m_responses;  // upper-case question -> response number
};

// Blank rule, prefill: the target is empty and the source is not.
bool blankRuleCopiesOnPrefill(const QString& target, const QString& source);
// Blank rule, merge: the trimmed target is empty or the update switch is on,
// and the trimmed source is not empty.
bool blankRuleCopiesOnMerge(const QString& target, const QString& source, bool update);

// Answer rule, prefill: the master's "0" becomes the question's omit response
// number, or a blank when the question has none; the mapped value is copied
// when the target is empty, a blank or "0" and the value is neither. Answers
// the value to write, or nothing.
std::optional<QString> answerRulePrefill(const QString& question, const QString& target, const QString& source,
                                         const OmitList& omits);
// Answer rule, merge: the target is not one of "1" to "9" (empty counts as
// not) or UpdateQuestionnaire is on, and the source is one of "1" to "9".
bool answerRuleCopiesOnMerge(const QString& target, const QString& source, bool updateQuestionnaire);

// Option rule (Q21A ... Q21U), merge: the target is not "1" or
// UpdateQuestionnaire is on, and the source is "0" or "1".
bool optionRuleCopiesOnMerge(const QString& target, const QString& source, bool updateQuestionnaire);

// Omit rule, registration record to session table: the value as it stands,
// except that the question's omit response number is written as "0".
QString omitRuleValue(const QString& question, const QString& registrationValue, const OmitList& omits);

}  // namespace posting
