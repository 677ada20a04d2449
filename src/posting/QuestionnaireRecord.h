#pragma once
// Where the questionnaire screen keeps its answers, each written at once so
// that a visit stopped at any point keeps every answer already given: the
// background questionnaire in the registration record ZOLTREGL (one field
// per question, QUESLASTNO, QUESCOMPLT, VERSION, Q35), an inventory in the
// test record TEMPTEST (one character of RESPONSES per question, TESTLASTNO,
// TESTCOMPLT). Both lie in StationDir.
//
// Every call opens the table through the retrying open (giving up throws
// core::ProgramTerminated) and closes it again.

#include <QString>
#include <optional>

#include "core/QuestionTable.h"
#include "core/SessionState.h"

namespace posting {

class QuestionnaireRecord {
 public:
  enum class Kind { Background, Inventory };
  QuestionnaireRecord(const core::SessionState& state, Kind kind);

  // Whether the table holds the record to write.
  bool exists() const;

  // QUESLASTNO / TESTLASTNO: the question shown last, 0 none yet.
  int lastShown() const;
  void recordShown(int questionNumber);
  // QUESCOMPLT / TESTCOMPLT.
  void markComplete();

  // The stored answer of question n as the screen reads it back.
  QString storedAnswer(const core::Question& question, int n) const;
  void writeAnswer(const core::Question& question, int n, const QString& answer);

  // Background only: the registration field a question's answer goes to, when
  // the record has it.
  std::optional<int> answerFieldWidth(const core::Question& question) const;
  // Background only: a registration field as stored, blanks around removed.
  QString field(const char* name) const;
  // Background only: VERSION as the screen opens, Q35 the variant used.
  void writeVersionAndVariant(const QString& version, const QString& variant);

 private:
  const core::SessionState& m_state;
  Kind m_kind;
};

}  // namespace posting
