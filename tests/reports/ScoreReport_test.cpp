/*
 * Checks the score report text built from the session tables. It covers the heading, name and id,
 * the percentile section followed by the correct/attempted section, score decimals, invalid tests,
 * the line limit, one placement per subject, the id mismatch error and the framing messages. Each
 * fixture test writes its layout into the Score Report section of StdClose.ini, appends records
 * and calls BuildScoreReport on the fixture's state. PrintedPages splits such lines into pages
 * with running headings, and PrintScoreReport sends them to a PDF.
 */
#include "reports/ScoreReport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "PrintTablesFixture.h"
#include "ScriptedInteraction.h"
#include "reports/ReportLines.h"
#include "reports/ResultsForm.h"

namespace reports {
namespace {

using namespace reports::testing;

class ScoreReportTest : public PrintTablesFixture {
 protected:
  // The base SetUp runs first so the work folder and tables exist before the layout is written.
  void SetUp() override {
    PrintTablesFixture::SetUp();
    layout({{"CPT Format", 1}, {"Test/Score Format", 2}, {"CPT Score Format", 1}, {"Use Placement Statements", 1},
            {"Show Placements", 1}, {"Show College Name", 1}, {"Show College Address", 1}, {"Show Date", 1},
            {"Show Program/Major", 0}, {"Show Program/Major Message", 0}, {"Show BirthDate", 0}});
  }

  // Writes only the given keys, so a test calling it again changes those keys and keeps the rest
  // from SetUp.
  void layout(const std::map<QString, int>& values) { settings("StdClose.ini", "Score Report", values); }
};

// Returns the first line containing the text, or -1 when none does.
int indexOf(const QStringList& lines, const QString& text) {
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i].contains(text)) return static_cast<int>(i);
  return -1;
}

// With 30 correct and 40 attempted out of 50 items, the line shows 60% (30/50) and 80% (40/50).
// Its accuracy of 75% comes from 30/40.
TEST_F(ScoreReportTest, HeadingNameCptPercentilesAndCorrectAttempted) {
  test("EAD", "Elementary Algebra", 30, 40, 50);
  score("S21", "Reading Comprehension", 812, "1", 655);
  const ScoreReportText report = BuildScoreReport(state);
  const QStringList& lines = report.lines;

  EXPECT_TRUE(lines.contains(Centred(QStringLiteral("Cedar Valley Community College"))));
  EXPECT_GE(indexOf(lines, QStringLiteral("Millbrook, WI  53990")), 0);
  EXPECT_GE(indexOf(lines, QStringLiteral("March 10, 2026")), 0);
  EXPECT_GE(indexOf(lines, QStringLiteral("       Name: RIVERA, ANA L")), 0);
  EXPECT_GE(indexOf(lines, QStringLiteral("       ID: 123-45-6789")), 0);
  // The CPT score only in the percentile section, the test only in the correct/attempted one.
  const int percentile = indexOf(lines, QStringLiteral("Percentile"));
  const int correctAttempted = indexOf(lines, QStringLiteral("Accuracy"));
  ASSERT_GE(percentile, 0);
  ASSERT_GT(correctAttempted, percentile);
  const int cptLine = indexOf(lines, QStringLiteral("Reading Comprehension"));
  EXPECT_GT(cptLine, percentile);
  EXPECT_LT(cptLine, correctAttempted);
  EXPECT_EQ(lines[cptLine].toStdString(), "                 03/10/2026  Reading Comprehension   81       66");
  const int testLine = indexOf(lines, QStringLiteral("Elementary Algebra A"));
  EXPECT_GT(testLine, correctAttempted);
  EXPECT_EQ(lines[testLine].toStdString(), "                 03/10/2026  Elementary Algebra A     30  60%   40  80%    75%");
  EXPECT_EQ(report.firstHeadingLine, "Cedar Valley Community College");
  EXPECT_EQ(report.thirdHeadingLine, "Millbrook, WI  53990");
}

// The same raw 1234 prints with two decimals under form 2 and unchanged under form X.
TEST_F(ScoreReportTest, ScoreDecimalsFollowTheForm) {
  layout({{"CPT Format", 2}, {"Test/Score Format", 1}});
  score("S05", "Writing Sample", 1234, "2");
  score("S06", "Essay", 1234, "X");
  const QStringList lines = BuildScoreReport(state).lines;
  EXPECT_TRUE(lines[indexOf(lines, QStringLiteral("Writing Sample"))].endsWith(QStringLiteral("12.34")));
  EXPECT_TRUE(lines[indexOf(lines, QStringLiteral("Essay"))].endsWith(QStringLiteral("1234")));
}

// The test with zero items shows 0% in both item columns while accuracy is still 12/20 = 60%, and
// with retest flag N it is marked invalid. Thirty-one tests are stored but only thirty lines
// carrying the test day are listed.
TEST_F(ScoreReportTest, NoItemsGivesZeroPercentAndThirtyLinesAtMost) {
  test("EAD", "Algebra", 12, 20, 0, 10, "N");
  for (int i = 0; i < 30; ++i) test("ARD", "Readiness", 5, 5, 10, 11);
  const QStringList lines = BuildScoreReport(state).lines;
  const QString invalid = lines[indexOf(lines, QStringLiteral("Algebra A"))];
  EXPECT_EQ(invalid.toStdString(), "       *Invalid* 03/10/2026  Algebra A                12   0%   20   0%    60%");
  int listed = 0;
  for (const QString& line : lines) listed += line.contains(QStringLiteral("03/10/2026")) ? 1 : 0;
  EXPECT_EQ(listed, 30);
}

// Only the MA03 placement is shown for Mathematics. The comment line is indented 7 + 9 spaces: the
// report's left margin plus the length of "English: ", so it lines up under the placement text.
TEST_F(ScoreReportTest, OnePlacementPerSubjectAndLongTextsSplit) {
  placement("MA02", "Mathematics", "MATH 098 Elementary Algebra", "");
  placement("MA03", "Mathematics", "MATH 110 Intermediate Algebra", "");
  // 74 characters together: the comment goes under the placement.
  placement("EA01", "English", "ENGL 090 Writing Fundamentals with a lab", "Meets daily in room 12  x");
  const QStringList lines = BuildScoreReport(state).lines;
  EXPECT_GE(indexOf(lines, QStringLiteral("Mathematics: MATH 110 Intermediate Algebra")), 0);
  EXPECT_EQ(indexOf(lines, QStringLiteral("MATH 098")), -1);
  const int english = indexOf(lines, QStringLiteral("English: ENGL 090"));
  ASSERT_GE(english, 0);
  EXPECT_EQ(lines[english + 1].trimmed().toStdString(), "Meets daily in room 12  x");
  EXPECT_TRUE(lines[english + 1].startsWith(QString(7 + 9, QLatin1Char(' ')) + QStringLiteral("Meets")));
  auto prints = open("PLAC_PRN");
  // The report also deletes the MA02 record, leaving two in PLAC_PRN.
  EXPECT_EQ(prints->recordCount(), 2u) << "the lower level of a subject is removed from the table too";
}

// The stored record belongs to kId while the state names another examinee. The report shows error
// R1, throws ProgramTerminated and sets SessionGo to 0. ScriptedInteraction records the message
// box text instead of waiting for a user.
TEST_F(ScoreReportTest, AnotherExamineesRecordsStopTheProgram) {
  score("S21", "Reading", 800, "1");
  state.ExamineeSSN = QStringLiteral("999999999");
  qex::testing::ScriptedInteraction boxes;
  EXPECT_THROW(BuildScoreReport(state), core::ProgramTerminated);
  EXPECT_EQ(boxes.shownTexts(),
            QStringList{"Error R1: SSN's are not the same, Parameter = 999-99-9999, Field = 123-45-6789"});
  EXPECT_EQ(state.SessionGo, 0);
}

// With no records at all, the report still opens and closes with its fixed messages.
TEST_F(ScoreReportTest, OpeningAndClosingMessagesFrameTheReport) {
  const QStringList lines = BuildScoreReport(state).lines;
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.first().startsWith(QStringLiteral("       Thank you for completing placement testing")));
  EXPECT_TRUE(lines.last().startsWith(QStringLiteral("       Questions?")));
}

TEST(PrintedPages, RunningHeadingsEveryFiftyFiveLines) {
  ScoreReportText report;
  for (int i = 1; i <= 120; ++i) report.lines << QStringLiteral("line %1").arg(i);
  report.firstHeadingLine = QStringLiteral("College");
  report.thirdHeadingLine = QStringLiteral("Town, ST  12345 and more text here");
  const QList<QStringList> pages = PrintedPages(report);
  ASSERT_EQ(pages.size(), 3);
  EXPECT_EQ(pages[0].size(), 59);
  EXPECT_EQ(pages[0][3], "line 1");
  EXPECT_EQ(pages[1][2].toStdString(), "College Town, ST  12345 and more" + std::string(20, ' ') + "page 2");
  EXPECT_EQ(pages[1].size(), 4 + 55);
  EXPECT_EQ(pages[1][4], "line 57");
  EXPECT_EQ(pages[2][2].right(6), "page 3");
  EXPECT_EQ(pages[2].last(), "line 120");
}

TEST_F(ScoreReportTest, PrintedReportLandsInAPdf) {
  QTemporaryDir pdfs;
  // Sets the C drive folder from the base fixture and sends printing as PDF into the temporary
  // folder.
  platform::HostConfig printing({{QStringLiteral("QEX_DRIVE_C"), onC(QString())},
                                 {QStringLiteral("QEX_PRINTER"), QStringLiteral("pdf:") + pdfs.path()}},
                                pdfs.filePath(QStringLiteral("drives")));
  platform::ScopedHostConfig printingScope(printing);
  test("EAD", "Elementary Algebra", 30, 40, 50);
  const QString pdf = PrintScoreReport(BuildScoreReport(state));
  ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished());
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(printed.contains(QStringLiteral("Name: RIVERA, ANA L")));
  EXPECT_TRUE(printed.contains(QStringLiteral("Elementary Algebra A")));

  qex::testing::ScriptedInteraction boxes;
  // An empty report prints nothing, returns an empty path and shows one message instead.
  EXPECT_EQ(PrintScoreReport({}), QString());
  EXPECT_EQ(boxes.shownTexts(), QStringList{"No Information is available to print..."});
}

}  // namespace
}  // namespace reports
