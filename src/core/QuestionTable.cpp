/*
 * Turns a question table's records into questions and refuses a damaged table whole.
 * ReadQuestionTable opens the file shared and read-only, checks the required fields and, when
 * asked, the Q_NoASK order, and makes a QuestionLine of each undeleted record. BuildQuestions then
 * groups those lines: a first question line opens a question, and later records add its text or
 * fill its numbered responses. Any refusal leaves no questions and names the table file.
 */
#include "core/QuestionTable.h"

#include "core/OpenTableWithRetry.h"
#include "platform/FileOps.h"
#include "xbase/error.h"
#include "xbase/index_set.h"

namespace core {
namespace {

constexpr int kIdLength = 4;
constexpr int kTextLength = 80;

// ReadQuestionTable refuses a table lacking any of these; VERSION is optional.
const char* const kRequiredFields[] = {"Q_ID",     "NO_QLINES", "QLINE_NO", "NO_R",     "Q_TYPE",    "R_NO",
                                       "NO_RLINES", "RLINE_NO",  "NO_RCOLS", "R_COL_NO", "Q_R_STRING"};

QString fileOf(const QString& tableName) { return tableName + QStringLiteral(".adt"); }

QString refusal(const QString& tableName, const QString& what) {
  return QStringLiteral("The question table ") + fileOf(tableName) + QStringLiteral(" is damaged: ") + what;
}

// Drops trailing whitespace only, so the leading indentation of a text line is kept.
QString rightTrimmed(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  return text.left(end);
}

QString text(const xbase::Table& table, const char* field) { return QString::fromLatin1(table.getString(field)); }
int number(const xbase::Table& table, const char* field) { return static_cast<int>(table.getInteger(field)); }

QuestionLine lineOf(const xbase::Table& table) {
  QuestionLine line;
  line.id = text(table, "Q_ID").trimmed().left(kIdLength);
  line.questionLines = number(table, "NO_QLINES");
  line.questionLine = number(table, "QLINE_NO");
  line.responses = number(table, "NO_R");
  const QString type = text(table, "Q_TYPE").trimmed().toUpper();
  // Only the first character of the trimmed, upper-cased Q_TYPE counts; a blank type stays a null
  // QChar, which BuildQuestions refuses as unknown.
  line.type = type.isEmpty() ? QChar() : type.at(0);
  line.response = number(table, "R_NO");
  line.responseLines = number(table, "NO_RLINES");
  line.responseLine = number(table, "RLINE_NO");
  line.columns = number(table, "NO_RCOLS");
  line.column = number(table, "R_COL_NO");
  line.text = rightTrimmed(text(table, "Q_R_STRING").left(kTextLength));
  return line;
}

bool knownType(QChar type) { return type == u'S' || type == u'M' || type == u'C'; }

}  // namespace

QuestionTableResult BuildQuestions(const QList<QuestionLine>& lines, const QString& version, const QString& tableName) {
  QuestionTableResult result;
  result.content.version = version;
  QList<Question>& questions = result.content.questions;
  // Every refusal returns with no questions but keeps the version, so a half-built questionnaire
  // never leaves this function.
  const auto fail = [&](const QString& what) {
    result.content.questions.clear();
    result.error = refusal(tableName, what);
    return result;
  };
  for (const QuestionLine& line : lines) {
    if (line.questionLines > 0 && line.questionLine == 1) {
      // The question's 1-based number for messages, counted before it is appended.
      const int n = static_cast<int>(questions.size()) + 1;
      if (!knownType(line.type))
        return fail(QStringLiteral("question %1 (%2) has the unknown type \"%3\".").arg(n).arg(line.id, QString(line.type)));
      if (line.responses > kMaxResponses || line.responses < 0)
        return fail(QStringLiteral("question %1 (%2) has %3 responses; at most %4 are allowed.")
                        .arg(n)
                        .arg(line.id)
                        .arg(line.responses)
                        .arg(kMaxResponses));
      // Code questions may have no responses; choice questions need at least one.
      if (line.type != u'C' && line.responses == 0)
        return fail(QStringLiteral("question %1 (%2) has no responses.").arg(n).arg(line.id));
      Question question;
      question.id = line.id;
      question.type = line.type;
      // Any NO_RCOLS other than 1, 0 included, means two columns.
      question.twoColumns = line.columns != 1;
      question.responses.resize(line.responses);
      questions.append(question);
    }
    // Records before the first question belong to no question and are skipped.
    if (questions.isEmpty()) continue;
    Question& current = questions.last();
    // QLINE_NO above 0 adds question text, the opening record's included; QLINE_NO 0 with R_NO 0
    // is a caption record and falls through untouched.
    if (line.questionLine > 0) {
      current.text.append(line.text);
    } else if (line.response > 0) {
      if (line.response > current.responses.size())
        return fail(QStringLiteral("question %1 (%2) has a line of response %3 but only %4 responses.")
                        .arg(questions.size())
                        .arg(current.id)
                        .arg(line.response)
                        .arg(current.responses.size()));
      QuestionResponse& response = current.responses[line.response - 1];
      // A response keeps at most two text lines and ignores later ones, but every line sets its
      // side, so the last line read decides the column.
      if (response.lines.size() < 2) response.lines.append(line.text);
      response.rightColumn = current.twoColumns && line.column != 1;
    }
  }
  // Checked only after all records are read: every declared response must have received at least
  // one line.
  for (qsizetype q = 0; q < questions.size(); ++q)
    for (qsizetype r = 0; r < questions.at(q).responses.size(); ++r)
      if (questions.at(q).responses.at(r).lines.isEmpty())
        return fail(QStringLiteral("response %1 of question %2 (%3) has no text.").arg(r + 1).arg(q + 1).arg(questions.at(q).id));
  return result;
}

bool QuestionTableExists(const QuestionTableSource& source) {
  return platform::fileExists(source.folder + fileOf(source.name));
}

QuestionTableResult ReadQuestionTable(const QuestionTableSource& source) {
  TableComponent table(source.folder, source.name, xbase::TableKind::Adt);
  table.options().share = xbase::ShareMode::Shared;
  table.options().access = xbase::AccessMode::ReadOnly;
  table.options().password = source.password.toStdString();
  OpenTableOrTerminate(table);
  for (const char* field : kRequiredFields)
    if (!table->fieldIndex(field))
      return {{}, refusal(source.name, QStringLiteral("it has no field %1.").arg(QLatin1String(field)))};
  // The background questionnaire is read in Q_NoASK order; a missing tag refuses the table instead
  // of falling back to record order.
  if (source.byIndex) {
    try {
      table->indexes().setOrder("Q_NoASK");
    } catch (const xbase::Error&) {
      return {{}, refusal(source.name, QStringLiteral("its index Q_NoASK is missing."))};
    }
  }
  QList<QuestionLine> lines;
  QString version;
  const bool hasVersion = table->fieldIndex("VERSION").has_value();
  try {
    for (bool more = table->first(); more; more = table->next()) {
      if (table->isDeleted()) continue;
      // VERSION is taken from the first undeleted record only.
      if (lines.isEmpty() && hasVersion) version = QString::fromLatin1(table->getTrimmed("VERSION"));
      lines.append(lineOf(table.table()));
    }
  } catch (const xbase::Error& error) {
    // The refusal names the record the reader stood on when it failed.
    return {{}, refusal(source.name, QStringLiteral("record %1 cannot be read (%2).")
                                         .arg(table->recno())
                                         .arg(QString::fromLocal8Bit(error.what())))};
  }
  return BuildQuestions(lines, version, source.name);
}

QuestionnaireVariant ChooseQuestionnaireVariant(const QString& testDir, const QString& variant) {
  const QString digit = variant.left(1);
  const QString standard = QStringLiteral("ZOLTQUES");
  // Variant "1" is the standard table without any file check.
  if (digit == QLatin1String("1")) return {standard, digit};
  const QString candidate = QStringLiteral("ZOLTQUE") + digit;
  // e.g. variant "3x" looks for ZOLTQUE3.adt in testDir; when it is absent, or the variant is
  // empty, the standard table is used and the variant becomes "1".
  if (!digit.isEmpty() && platform::fileExists(testDir + candidate + QStringLiteral(".adt"))) return {candidate, digit};
  return {standard, QStringLiteral("1")};
}

}  // namespace core
