#pragma once
// The question tables of the questionnaire screen: the background
// questionnaire ZOLTQUES (or its variant ZOLTQUE + digit) and the three
// inventories OBRUQUES, VRCAREER and KDWSTUDY. A table holds one record per
// line of text: a question's text lines, then its response lines, then (in
// the background questionnaire) caption records for the counseling report,
// which the screen does not show.
//
// A damaged table (a field the screen needs is missing, a question with more
// than 25 responses, a response line numbered beyond its question's count)
// is refused as a whole with a message naming the file: the screen never shows
// half a questionnaire.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace core {

inline constexpr int kMaxResponses = 25;

// One record of a question table, the fields the screen uses.
struct QuestionLine {
  QString id;          // Q_ID, first 4 characters
  int questionLines = 0;  // NO_QLINES
  int questionLine = 0;   // QLINE_NO, 0 on response lines
  int responses = 0;      // NO_R
  QChar type;             // Q_TYPE: S, M, C
  int response = 0;       // R_NO
  int responseLines = 1;  // NO_RLINES
  int responseLine = 1;   // RLINE_NO
  int columns = 1;        // NO_RCOLS: 1 one column, otherwise two
  int column = 1;         // R_COL_NO: 1 left, otherwise right
  QString text;           // Q_R_STRING, first 80 characters
};

struct QuestionResponse {
  QStringList lines;  // one or two
  bool rightColumn = false;
};

struct Question {
  QString id;
  QChar type;
  QStringList text;
  bool twoColumns = false;
  QList<QuestionResponse> responses;  // response k at index k - 1
};

struct QuestionTableContent {
  QString version;  // VERSION of the first record
  QList<Question> questions;
};

struct QuestionTableResult {
  QuestionTableContent content;
  QString error;  // empty when the table was read whole

  bool ok() const { return error.isEmpty(); }
};

// Builds the questions from the records in reading order. A record starts a
// new question when NO_QLINES > 0 and QLINE_NO is 1; records before the first
// question, and caption records (QLINE_NO 0 and R_NO 0), are not shown.
// tableName names the table in the refusal.
QuestionTableResult BuildQuestions(const QList<QuestionLine>& lines, const QString& version, const QString& tableName);

struct QuestionTableSource {
  QString folder;    // drive text ending in "\"
  QString name;      // without extension; the file is name + ".adt"
  QString password;  // the inventories' content password, "" for a plain table
  bool byIndex = false;  // the background questionnaire is read through its tag Q_NoASK
};

// Reads the whole table through the retrying open (giving up throws
// core::ProgramTerminated). A table whose file is missing is an error of the
// caller's: check QuestionTableExists first.
QuestionTableResult ReadQuestionTable(const QuestionTableSource& source);
bool QuestionTableExists(const QuestionTableSource& source);

// The background questionnaire's table for a variant (Rept_No5, its first
// character): ZOLTQUES for "1", ZOLTQUE + variant when that table exists in
// testDir, otherwise ZOLTQUES with the variant taken back to "1".
struct QuestionnaireVariant {
  QString tableName;
  QString variant;
};
QuestionnaireVariant ChooseQuestionnaireVariant(const QString& testDir, const QString& variant);

}  // namespace core
