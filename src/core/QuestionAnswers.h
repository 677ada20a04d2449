#pragma once
// The answer of one question of the questionnaire screen as text, and where it
// is kept: a field of the registration record (background questionnaire) or
// one character of the inventory's RESPONSES.
//
// Answer text: single choice the chosen response's number ("1" to "25"), "0"
// when none; multiple choice one character per response, "1" chosen, "0" not;
// code questions the code.

#include <QList>
#include <QString>

namespace core {

// The chosen-flags of a question's responses, response k at index k - 1.
using ResponseChoices = QList<bool>;

QString AnswerText(QChar type, const ResponseChoices& chosen);

struct StoredAnswer {
  ResponseChoices chosen;
  QString error;  // "Error at position: ..." for a stored text that cannot be an answer
};
// Reads a stored answer of a single- or multiple-choice question with that
// many responses. questionNumber names the position of a damaged single answer.
StoredAnswer ParseStoredAnswer(QChar type, int responses, const QString& stored, int questionNumber);

// The registration field that keeps a question's answer: SPECIAL3 for a code
// question Q4, SPECIAL6 for a multiple-choice Q30, otherwise the Q_ID.
QString AnswerFieldName(const QString& questionId, QChar type);

// A one-character field keeps only the last character of a longer answer (10
// is kept as "0"); reading it back, "0" in a single-choice field means 10.
QString FieldTextForAnswer(const QString& answer, int fieldWidth);
QString AnswerFromFieldText(const QString& fieldText, int fieldWidth, QChar type);

// Inventories: RESPONSES with the answer of question n (1 for the first) in
// place of its character; a shorter text is filled with blanks up to n - 1,
// so that every answer keeps its position.
QString SpliceResponse(const QString& responses, int n, const QString& answer);
// The stored answer of question n: its character of RESPONSES, "" beyond the end or blank.
QString InventoryAnswer(const QString& responses, int n);

}  // namespace core
