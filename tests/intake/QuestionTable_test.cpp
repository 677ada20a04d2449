// The question-table reader: questions built from their lines (one and two
// columns, two-line responses, caption records left out, 25 responses at
// most), the damaged tables refused whole with the file named, the variant
// of the background questionnaire, and the demo college's tables read as the
// screen reads them.

#include <gtest/gtest.h>

#include <QFile>

#include "core/QuestionTable.h"
#include "democollege/DemoCollegeFixture.h"
#include "platform/DrivePath.h"
#include "xbase/field_list.h"
#include "xbase/table.h"

namespace {

using core::QuestionLine;

// Builds the text line of a question: the number of lines its text has, which line this is, and
// its response count, type and columns.
QuestionLine text(const char* id, int lines, int line, int responses, char type, const char* words, int columns = 1) {
  QuestionLine l;
  l.id = QLatin1String(id);
  l.questionLines = lines;
  l.questionLine = line;
  l.responses = responses;
  l.type = QLatin1Char(type);
  l.columns = columns;
  l.text = QLatin1String(words);
  return l;
}

// Builds a line of response r. lines and line split one response over several lines, and column 2
// puts it in the right-hand column.
QuestionLine response(int r, const char* words, int column = 1, int lines = 1, int line = 1) {
  QuestionLine l;
  l.response = r;
  l.responseLines = lines;
  l.responseLine = line;
  l.column = column;
  l.text = QLatin1String(words);
  return l;
}

// A line with no question lines and no responses is a caption, and the reader leaves it out of
// every question.
QuestionLine caption(const char* words) { return text("Q1", 0, 0, 0, 'S', words); }

// The lines are read in order: a caption before the first question and one between questions, a
// two-line question text, a two-column multiple choice, and a code question.
TEST(QuestionTable, QuestionsAreBuiltFromTheirLinesInOrder) {
  const QList<QuestionLine> lines = {
      caption("a heading before the first question"),
      text("Q1", 2, 1, 2, 'S', "Do you plan to attend"),
      text("Q1", 2, 2, 2, 'S', "full time?"),
      response(1, "Yes"),
      response(2, "No"),
      caption("Attendance"),
      text("Q21", 1, 1, 4, 'M', "Which topics?", 2),
      response(1, "Aid", 1),
      response(2, "Clubs", 1),
      response(3, "Housing and", 2, 2, 1),
      response(3, "meals", 2, 2, 2),
      response(4, "Sports", 2),
      text("Q13", 1, 1, 0, 'C', "Your high school?"),
  };
  // The version passed in, "3", is returned with the content. The table name is used only in error
  // messages.
  const core::QuestionTableResult read = core::BuildQuestions(lines, QStringLiteral("3"), QStringLiteral("ZOLTQUES"));
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  const QList<core::Question>& q = read.content.questions;
  ASSERT_EQ(q.size(), 3);
  EXPECT_EQ(read.content.version, QStringLiteral("3"));
  EXPECT_EQ(q[0].text, QStringList({"Do you plan to attend", "full time?"}));
  // The "Attendance" caption follows Q1's responses but does not become a third response.
  EXPECT_EQ(q[0].responses.size(), 2) << "the caption is no response";
  EXPECT_FALSE(q[0].twoColumns);
  EXPECT_TRUE(q[1].twoColumns);
  EXPECT_EQ(q[1].type, QLatin1Char('M'));
  // Response 3 spans two lines in column 2, so it is a single response with two lines, placed in
  // the right column.
  EXPECT_EQ(q[1].responses[2].lines, QStringList({"Housing and", "meals"}));
  EXPECT_FALSE(q[1].responses[1].rightColumn);
  EXPECT_TRUE(q[1].responses[3].rightColumn);
  EXPECT_EQ(q[2].id, QStringLiteral("Q13"));
  // A code question has no responses, and unlike a choice question it is not refused for that.
  EXPECT_TRUE(q[2].responses.isEmpty());
}

// Any fault refuses the whole table: no questions are returned, and the error names ZOLTQUE2.adt.
TEST(QuestionTable, DamagedTablesAreRefusedWholeNamingTheFile) {
  QList<QuestionLine> twentyFive = {text("Q5", 1, 1, 25, 'S', "Pick one")};
  for (int r = 1; r <= 25; ++r) twentyFive.append(response(r, "choice"));
  QList<QuestionLine> twentySix = twentyFive;
  // Only the count is raised to 26 while the 25 response lines stay, so the refusal comes from the
  // limit alone.
  twentySix[0].responses = 26;
  const struct {
    const char* name;
    QList<QuestionLine> lines;
    const char* complaint;  // empty: read whole
  } cases[] = {
      {"25 responses", twentyFive, ""},
      {"26 responses", twentySix, "has 26 responses; at most 25 are allowed."},
      {"response beyond the count", {text("Q2", 1, 1, 2, 'S', "Pick"), response(1, "a"), response(3, "c")},
       "has a line of response 3 but only 2 responses."},
      {"response without text", {text("Q2", 1, 1, 2, 'S', "Pick"), response(1, "a")}, "response 2 of question 1 (Q2) has no text."},
      {"unknown type", {text("Q2", 1, 1, 1, 'X', "Pick"), response(1, "a")}, "has the unknown type \"X\"."},
      {"choice without responses", {text("Q2", 1, 1, 0, 'S', "Pick")}, "question 1 (Q2) has no responses."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const core::QuestionTableResult read = core::BuildQuestions(c.lines, QString(), QStringLiteral("ZOLTQUE2"));
    // An empty complaint marks the case that must read without error.
    if (*c.complaint == 0) {
      EXPECT_TRUE(read.ok()) << read.error.toStdString();
      continue;
    }
    EXPECT_TRUE(read.content.questions.isEmpty());
    // Questions are named by position and id, as in "question 1 (Q2)".
    EXPECT_TRUE(read.error.startsWith(QStringLiteral("The question table ZOLTQUE2.adt is damaged: "))) << read.error.toStdString();
    EXPECT_TRUE(read.error.endsWith(QLatin1String(c.complaint))) << read.error.toStdString();
  }
}

class QuestionTableFiles : public democollege::testing::DemoCollegeFixture {
 protected:
  // The tables are created through host paths built from the drive form the state uses.
  static std::string host(const QString& driveText) { return platform::hostPath(driveText).toStdString(); }
  const core::SessionState state = stationState();
};

// When the requested variant's table is missing, the reader falls back to ZOLTQUES and reports
// variant "1".
TEST_F(QuestionTableFiles, TheVariantFallsBackToTheStandardTable) {
  EXPECT_EQ(core::ChooseQuestionnaireVariant(state.TestDir, QStringLiteral("1")).tableName, QStringLiteral("ZOLTQUES"));
  const core::QuestionnaireVariant missing = core::ChooseQuestionnaireVariant(state.TestDir, QStringLiteral("2"));
  EXPECT_EQ(missing.tableName, QStringLiteral("ZOLTQUES"));
  EXPECT_EQ(missing.variant, QStringLiteral("1"));
  // A copy of the standard table under the name ZOLTQUE3.adt is enough for variant 3 to be chosen.
  // The copy is removed at the end, so later tests see no third variant.
  QFile::copy(platform::hostPath(state.TestDir + QStringLiteral("ZOLTQUES.adt")),
              platform::hostPath(state.TestDir + QStringLiteral("ZOLTQUE3.adt")));
  const core::QuestionnaireVariant third = core::ChooseQuestionnaireVariant(state.TestDir, QStringLiteral("3"));
  EXPECT_EQ(third.tableName, QStringLiteral("ZOLTQUE3"));
  EXPECT_EQ(third.variant, QStringLiteral("3"));
  QFile::remove(platform::hostPath(state.TestDir + QStringLiteral("ZOLTQUE3.adt")));
}

// The demo table must contain all three types, at least one two-column question and at least one
// two-line response, so every layout the screen draws is exercised.
TEST_F(QuestionTableFiles, TheDemoQuestionnaireIsReadThroughItsIndex) {
  const core::QuestionTableResult read = core::ReadQuestionTable({state.TestDir, QStringLiteral("ZOLTQUES"), {}, true});
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  const QList<core::Question>& q = read.content.questions;
  ASSERT_GE(q.size(), 20);
  EXPECT_EQ(q.first().id, QStringLiteral("Q1"));
  QStringList types;
  bool twoColumns = false;
  bool twoLines = false;
  for (const core::Question& question : q) {
    if (!types.contains(question.type)) types.append(question.type);
    twoColumns = twoColumns || question.twoColumns;
    for (const core::QuestionResponse& r : question.responses) twoLines = twoLines || r.lines.size() == 2;
  }
  types.sort();
  EXPECT_EQ(types, QStringList({"C", "M", "S"}));
  EXPECT_TRUE(twoColumns);
  EXPECT_TRUE(twoLines);
}

TEST_F(QuestionTableFiles, ATableWithoutAFieldTheScreenNeedsIsRefused) {
  const QString broken = state.StationDir + QStringLiteral("ZOLTQUE9.adt");
  // The table has four fields and no NO_R, and the reader refuses it by naming that field.
  xbase::Table::create(host(broken), xbase::parseFieldList("Q_ID,C,4,0;NO_QLINES,N,2,0;QLINE_NO,N,2,0;Q_R_STRING,C,80,0;"));
  const core::QuestionTableResult read = core::ReadQuestionTable({state.StationDir, QStringLiteral("ZOLTQUE9"), {}, false});
  EXPECT_EQ(read.error, QStringLiteral("The question table ZOLTQUE9.adt is damaged: it has no field NO_R."));
}

}  // namespace
