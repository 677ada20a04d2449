/*
 * Converts a questionnaire answer between chosen flags, answer text, a registration field and one
 * character of an inventory's RESPONSES; ParseStoredAnswer reads back what AnswerText writes and
 * reports stored text that no answer could be.
 */
#include "core/QuestionAnswers.h"

namespace core {

QString AnswerText(QChar type, const ResponseChoices& chosen) {
  if (type == u'M') {
    QString text;
    for (bool on : chosen) text += on ? QLatin1Char('1') : QLatin1Char('0');
    return text;
  }
  const qsizetype index = chosen.indexOf(true);
  // The first chosen flag decides, e.g. index 1 gives "2"; no flag chosen gives "0".
  return QString::number(index < 0 ? 0 : index + 1);
}

StoredAnswer ParseStoredAnswer(QChar type, int responses, const QString& stored, int questionNumber) {
  StoredAnswer answer;
  answer.chosen = ResponseChoices(responses, false);
  const QString text = stored.trimmed();
  if (text.isEmpty()) return answer;
  if (type == u'M') {
    // Walks the untrimmed text so character i is response i + 1; a blank ends the walk only past
    // the last response, while an earlier blank fails the digit check.
    for (qsizetype i = 0; i < stored.size(); ++i) {
      const QChar c = stored.at(i);
      if (c == u' ' && i >= responses) break;
      if (!c.isDigit()) {
        answer.chosen = ResponseChoices(responses, false);
        answer.error = QStringLiteral("Error at position: %1, Code: %2").arg(i + 1).arg(c);
        return answer;
      }
      // Any digit but 0 chooses; digits past the last response are accepted and dropped.
      if (c != u'0' && i < responses) answer.chosen[i] = true;
    }
    return answer;
  }
  bool whole = false;
  const int k = text.toInt(&whole);
  if (!whole) {
    answer.error = QStringLiteral("Error at position: %1").arg(questionNumber);
    return answer;
  }
  // A whole number outside 1 to responses, 0 included, leaves nothing chosen and reports no error.
  if (k > 0 && k <= responses) answer.chosen[k - 1] = true;
  return answer;
}

QString AnswerFieldName(const QString& questionId, QChar type) {
  if (questionId == QLatin1String("Q4") && type == u'C') return QStringLiteral("SPECIAL3");
  if (questionId == QLatin1String("Q30") && type == u'M') return QStringLiteral("SPECIAL6");
  return questionId;
}

QString FieldTextForAnswer(const QString& answer, int fieldWidth) {
  if (fieldWidth == 1 && answer.size() > 1) return answer.right(1);
  return answer;
}

QString AnswerFromFieldText(const QString& fieldText, int fieldWidth, QChar type) {
  const QString text = fieldText.trimmed();
  // "0" read from a width-1 single-choice field becomes "10"; multiple-choice text keeps its
  // blanks, other types are trimmed.
  if (fieldWidth == 1 && type == u'S' && text == QLatin1String("0")) return QStringLiteral("10");
  return type == u'M' ? fieldText : text;
}

QString SpliceResponse(const QString& responses, int n, const QString& answer) {
  QString before = responses.left(n - 1);
  if (before.size() < n - 1) before = before.leftJustified(n - 1, QLatin1Char(' '));
  // Keeps only the last character of the answer and skips the old character n, e.g. "12", n 5,
  // answer "3" gives "12  3".
  return before + answer.right(1) + responses.mid(n);
}

QString InventoryAnswer(const QString& responses, int n) {
  if (n < 1 || n > responses.size()) return {};
  const QChar c = responses.at(n - 1);
  return c == u' ' ? QString() : QString(c);
}

}  // namespace core
