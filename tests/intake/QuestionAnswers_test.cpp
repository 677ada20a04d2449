// Answers of the questionnaire screen as text, read back from what was
// stored, and the places they are kept.

#include <gtest/gtest.h>

#include "core/QuestionAnswers.h"

namespace {

using core::ResponseChoices;

// For a single choice the text is the 1-based number of the chosen response: "0" for none, and
// "11" when the eleventh is chosen. For a multiple choice it is one character per response, "1" if
// chosen and "0" if not.
TEST(QuestionAnswers, AnswerTextOfEachKind) {
  EXPECT_EQ(core::AnswerText(QLatin1Char('S'), ResponseChoices({false, false, false})), QStringLiteral("0"));
  EXPECT_EQ(core::AnswerText(QLatin1Char('S'), ResponseChoices({false, false, true})), QStringLiteral("3"));
  ResponseChoices eleven(11, false);
  eleven[10] = true;
  EXPECT_EQ(core::AnswerText(QLatin1Char('S'), eleven), QStringLiteral("11"));
  EXPECT_EQ(core::AnswerText(QLatin1Char('M'), ResponseChoices({true, false, true, false})), QStringLiteral("1010"));
}

// ParseStoredAnswer turns a stored text back into chosen flags, or reports where it could not read
// the text. Its last argument, 7, is the position named in a single-choice error.
TEST(QuestionAnswers, StoredAnswersAreReadBackOrReportedAtTheirPosition) {
  const struct {
    char type;
    int responses;
    const char* stored;
    QList<int> chosen;  // response numbers
    const char* error;
  } cases[] = {
      {'S', 4, "", {}, ""},
      {'S', 4, "3", {3}, ""},
      {'S', 12, "10", {10}, ""},
      {'S', 4, "x", {}, "Error at position: 7"},
      {'S', 4, "9", {}, ""},
      {'M', 4, "", {}, ""},
      {'M', 4, "0110", {2, 3}, ""},
      {'M', 4, "01a0", {}, "Error at position: 3, Code: a"},
      {'M', 3, "101   ", {1, 3}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " \"" << c.stored << "\"");
    const core::StoredAnswer answer = core::ParseStoredAnswer(QLatin1Char(c.type), c.responses, QLatin1String(c.stored), 7);
    ResponseChoices expected(c.responses, false);
    // Response numbers are 1-based and the flags are 0-based, so response k sets index k - 1.
    for (int k : c.chosen) expected[k - 1] = true;
    EXPECT_EQ(answer.chosen, expected);
    EXPECT_EQ(answer.error, QLatin1String(c.error));
  }
}

// A one-character field keeps only the last character of an answer, so "10" is stored as "0". When
// read back for a single choice, that "0" means response 10.
TEST(QuestionAnswers, OneCharacterFieldsKeepTheLastCharacterAndReadZeroAsTen) {
  EXPECT_EQ(core::FieldTextForAnswer(QStringLiteral("10"), 1), QStringLiteral("0"));
  EXPECT_EQ(core::FieldTextForAnswer(QStringLiteral("12"), 1), QStringLiteral("2"));
  EXPECT_EQ(core::FieldTextForAnswer(QStringLiteral("12"), 4), QStringLiteral("12"));
  EXPECT_EQ(core::AnswerFromFieldText(QStringLiteral("0"), 1, QLatin1Char('S')), QStringLiteral("10"));
  // In a two-character field "0" stays "0", because a width of 2 can hold "10" whole.
  EXPECT_EQ(core::AnswerFromFieldText(QStringLiteral("0"), 2, QLatin1Char('S')), QStringLiteral("0"));
  EXPECT_EQ(core::AnswerFromFieldText(QStringLiteral("3102"), 4, QLatin1Char('C')), QStringLiteral("3102"));
}

// Only the code question Q4 and the multiple-choice Q30 are renamed, to SPECIAL3 and SPECIAL6. The
// same ids of other types, and other ids, keep their own names.
TEST(QuestionAnswers, TwoQuestionsKeepTheirAnswersInFieldsOfOtherNames) {
  EXPECT_EQ(core::AnswerFieldName(QStringLiteral("Q4"), QLatin1Char('C')), QStringLiteral("SPECIAL3"));
  EXPECT_EQ(core::AnswerFieldName(QStringLiteral("Q4"), QLatin1Char('S')), QStringLiteral("Q4"));
  EXPECT_EQ(core::AnswerFieldName(QStringLiteral("Q30"), QLatin1Char('M')), QStringLiteral("SPECIAL6"));
  EXPECT_EQ(core::AnswerFieldName(QStringLiteral("Q30"), QLatin1Char('S')), QStringLiteral("Q30"));
  EXPECT_EQ(core::AnswerFieldName(QStringLiteral("Q13"), QLatin1Char('C')), QStringLiteral("Q13"));
}

// SpliceResponse writes the answer at a 1-based position and pads with spaces when the text is
// shorter. For example, "2" with position 4 gives "2  5". InventoryAnswer gives an empty string
// for a space and for a position past the end.
TEST(QuestionAnswers, AnInventoryAnswerReplacesItsOwnCharacterOnly) {
  EXPECT_EQ(core::SpliceResponse(QStringLiteral("21"), 3, QStringLiteral("3")), QStringLiteral("213"));
  EXPECT_EQ(core::SpliceResponse(QStringLiteral("213"), 1, QStringLiteral("3")), QStringLiteral("313"));
  EXPECT_EQ(core::SpliceResponse(QStringLiteral("2"), 4, QStringLiteral("5")), QStringLiteral("2  5"));
  EXPECT_EQ(core::SpliceResponse(QString(), 1, QStringLiteral("1")), QStringLiteral("1"));
  EXPECT_EQ(core::InventoryAnswer(QStringLiteral("2 5"), 1), QStringLiteral("2"));
  EXPECT_EQ(core::InventoryAnswer(QStringLiteral("2 5"), 2), QString());
  EXPECT_EQ(core::InventoryAnswer(QStringLiteral("2 5"), 9), QString());
}

}  // namespace
