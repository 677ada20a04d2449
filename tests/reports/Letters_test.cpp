// The letters and the counseling report drawn from the session's print
// tables and the demo college's setup, read back from their page
// descriptions: what each prints, in which order, and that nothing leaves
// the page however long the examinee's data are.

#include <gtest/gtest.h>

#include <QFile>

#include "PrintTablesFixture.h"
#include "ScriptedInteraction.h"
#include "core/TableDates.h"
#include "platform/DrivePath.h"
#include "reports/APLetterForm.h"
#include "reports/CounReptForm.h"
#include "reports/CounselingContent.h"
#include "reports/DiagnosticLetter.h"
#include "reports/NuvikATBLetterForm.h"
#include "reports/OBRULetterForm.h"

namespace reports {
namespace {

using namespace reports::testing;

// Builds each letter and the counseling report from the fixture's print tables and settings, then
// reads them back as text lines or drawn items. The checks cover what each one prints, in what
// order, and that it fits the paper. lineIndex and allLines turn a page document into searchable
// lines across all its pages. expectOnThePage checks that every text lies inside the paper and
// that no two texts on one baseline overlap. markPrintable edits the question table's PRINT flag
// for one counseling test. Fixture subclasses and parameter tables add assessment data and the
// long-field cases.
QString textOf(const PageDocument& document) { return document.text(); }

// Returns the index of the first line containing the text, or -1 when no line contains it.
int lineIndex(const QStringList& lines, const QString& text) {
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i].contains(text)) return static_cast<int>(i);
  return -1;
}

// Pages are joined in order, so an index counts lines across the whole document.
QStringList allLines(const PageDocument& document) {
  QStringList lines;
  for (const Page& page : document.pages) lines += page.textLines();
  return lines;
}

// Every drawn thing inside the paper, texts not overlapping on one line.
void expectOnThePage(const PageDocument& document) {
  for (qsizetype p = 0; p < document.pages.size(); ++p) {
    QList<PageItem> texts = document.pages[p].itemsOf(PageItem::Kind::Text);
    for (const PageItem& item : texts) {
      // Horizontally, each text must start at or after the left edge and end within the paper's
      // width, give or take 1e-6. Vertically, only its position is checked: above zero and no
      // lower than the paper's height.
      EXPECT_GE(item.at.x(), 0.0) << item.text.toStdString();
      EXPECT_LE(item.at.x() + item.size.width(), document.size.width() + 1e-6) << item.text.toStdString();
      EXPECT_GT(item.at.y(), 0.0) << item.text.toStdString();
      EXPECT_LE(item.at.y(), document.size.height()) << item.text.toStdString();
    }
    // Sorting by y and then x puts texts that share a line next to each other, left to right.
    std::sort(texts.begin(), texts.end(), [](const PageItem& a, const PageItem& b) {
      return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    for (qsizetype i = 1; i < texts.size(); ++i) {
      // Only neighbours at the same y within 1e-6 are compared; each must start no earlier than
      // the previous one ends.
      if (std::abs(texts[i].at.y() - texts[i - 1].at.y()) >= 1e-6) continue;
      EXPECT_GE(texts[i].at.x() + 1e-6, texts[i - 1].at.x() + texts[i - 1].size.width())
          << "page " << p + 1 << ": \"" << texts[i - 1].text.toStdString() << "\" runs into \"" << texts[i].text.toStdString() << "\"";
    }
  }
}

class LettersTest : public PrintTablesFixture {};

TEST_F(LettersTest, AssessmentLetterGreetsByNameListsTwentyOneResultsAndThePlacements) {
  // Twenty-five ARD results plus one score record make 26 results, while the letter prints 21 of
  // them.
  for (int i = 0; i < 25; ++i) test("ARD", "Algebra Readiness", 20 + i, 30, 40);
  score("S05", "Writing Sample", 1250, "3");
  placement("MA02", "Mathematics", "MATH 098 Elementary Algebra", "");
  placement("MA03", "Mathematics", "MATH 110 Intermediate Algebra", "");
  const PageDocument letter = TAPLetterForm(state, TAPLetterForm::Kind::AssessmentAndPlacement).document();
  const QStringList lines = allLines(letter);
  EXPECT_EQ(letter.title, "Assessment & Placement Letter");
  EXPECT_GE(lineIndex(lines, QStringLiteral("To Ana Rivera:")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("MARCH 10, 2026")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("Thank you for taking the placement tests")), 0) << "letter2's opening";
  int results = 0;
  for (const QString& line : lines) results += line.contains(QStringLiteral("Algebra Readiness A")) ? 1 : 0;
  EXPECT_EQ(results, 21);
  EXPECT_EQ(lineIndex(lines, QStringLiteral("1.250")), -1) << "the 26th record is past the 21 printed";
  // Both placements are in Mathematics, but only MA03's course appears and MA02's does not.
  EXPECT_GE(lineIndex(lines, QStringLiteral("Mathematics: MATH 110 Intermediate Algebra")), 0);
  EXPECT_EQ(lineIndex(lines, QStringLiteral("MATH 098")), -1);
  EXPECT_LT(lineIndex(lines, QStringLiteral("Your test results are:")), lineIndex(lines, QStringLiteral("Your course placements are:")));
  // The ID must head every page, which matters once the results spill onto a second page.
  for (const Page& page : letter.pages) EXPECT_TRUE(page.textLines().contains(QStringLiteral("ID: 123-45-6789")));
  expectOnThePage(letter);
}

TEST_F(LettersTest, AssessmentLetterWithoutPlacementsLeavesThemAndTheirTableAlone) {
  settings("StdClose.ini", "Assessment and Placement Letter", {{"Show Placements", 0}});
  score("S05", "Writing Sample", 1250, "3");
  placement("MA02", "Mathematics", "MATH 098 Elementary Algebra", "");
  placement("MA03", "Mathematics", "MATH 110 Intermediate Algebra", "");
  const QString text = textOf(TAPLetterForm(state, TAPLetterForm::Kind::AssessmentAndPlacement).document());
  EXPECT_TRUE(text.contains(QStringLiteral("1.250")));
  EXPECT_FALSE(text.contains(QStringLiteral("Your course placements are:")));
  // Leaving placements off the letter does not take the two records out of PLAC_PRN.
  EXPECT_EQ(open("PLAC_PRN")->recordCount(), 2u);

  // The placement letter always lists them, the date first when asked.
  settings("StdClose.ini", "Placement Letter", {{"Show Placement Date", 1}});
  const QString placement = textOf(TAPLetterForm(state, TAPLetterForm::Kind::Placement).document());
  EXPECT_FALSE(placement.contains(QStringLiteral("Your test results are:")));
  // With Show Placement Date on, the date and three blanks come before the subject and course.
  EXPECT_TRUE(placement.contains(QStringLiteral("03/10/2026   Mathematics: MATH 110 Intermediate Algebra")));
  EXPECT_TRUE(placement.contains(QStringLiteral("Congratulations on completing placement testing")));
  // After the placement letter, PLAC_PRN holds one record where it held two.
  EXPECT_EQ(open("PLAC_PRN")->recordCount(), 1u);
}

TEST(CounselingContent, EthnicGroupsInformationLinesAndAge) {
  // Each of the six digits flags one group. One group prints its long name, several are joined by
  // commas in short form, and all six are cut after three with "...".
  EXPECT_EQ(EthnicGroups(QStringLiteral("110000")), "AM INDIAN/ALASKAN NATIVE, ASIAN");
  EXPECT_EQ(EthnicGroups(QStringLiteral("100000")), "AMERICAN INDIAN OR ALASKAN NATIVE");
  EXPECT_EQ(EthnicGroups(QStringLiteral("000110")), "NATIVE HAWAIIAN/PAC ISLANDER, WHITE");
  EXPECT_EQ(EthnicGroups(QStringLiteral("111111")), "AM INDIAN/ALASKAN NATIVE, ASIAN, BLACK...");
  // 30 characters, the last blank within the first 22 at position 18.
  const QString topic = QStringLiteral("Transfer planning transferable");
  ASSERT_EQ(topic.size(), 30);
  // The text breaks at the blank in position 18, and that blank stays at the end of the first
  // line. The rest goes on a second line indented by five blanks, and both lines are upper-cased.
  EXPECT_EQ(InformationLines(topic), (QStringList{"TRANSFER PLANNING ", "     TRANSFERABLE"}));
  EXPECT_EQ(InformationLines(QStringLiteral("Financial aid")), QStringList{"FINANCIAL AID"});
  // Without any blank, the first line comes back empty.
  EXPECT_EQ(InformationLines(QString(30, QLatin1Char('x'))).first(), "");
  // A birthday one day after the reference day has not yet been reached, so the age is one year
  // less than the next case gives.
  EXPECT_EQ(AgeOn(QStringLiteral("03/11/2000"), QDate(2026, 3, 10)), 25);
  EXPECT_EQ(AgeOn(QStringLiteral("03/10/2000"), QDate(2026, 3, 10)), 26);
}

// Sets the PRINT flag of a question's caption record in the background question table.
void markPrintable(const QString& testDir, const char* questionId, bool print) {
  const auto table = xbase::Table::open(platform::hostPath(testDir + QStringLiteral("ZOLTQUES.adt")).toStdString());
  for (bool more = table->first(); more; more = table->next()) {
    // Only the caption row of a question, the one with QLINE_NO and R_NO both zero, carries the
    // PRINT flag that is changed.
    if (table->getTrimmed("Q_ID") != questionId || table->getDouble("QLINE_NO") != 0 || table->getDouble("R_NO") != 0) continue;
    table->setValue("PRINT", print);
    table->post();
  }
}

TEST_F(LettersTest, CounselingReportPrintsThePrintableAnswersResultsInOrderAndPlacements) {
  // Q10 is marked unprintable before the report is built, then set to printable again once the
  // document exists.
  markPrintable(state.TestDir, "Q10", false);
  append("QUESTION", {{"SSN", std::string(kId)}, {"Q7", std::string("3")}, {"Q10", std::string("2")},
                      {"Q13", std::string("3102")}, {"Q21B", std::string("1")}, {"Q22", std::string("3100")}});
  append("ADDRESS", {{"SSN", std::string(kId)}, {"STREET", std::string("418 ELM ST")}, {"CITY", std::string("CEDAR FALLS")},
                     {"STATE", std::string("WI")}, {"ZIP", std::string("53703")}, {"PHONE", std::string("(608)555-0199")}});
  // Both formats set to 1 put the score section before the percentile section, which the order
  // checks below rely on.
  settings("StdClose.ini", "Counseling Report", {{"CPT Format", 1}, {"Test/Score Format", 1}});
  test("ARD", "Algebra Readiness", 30, 40, 40);
  score("S21", "Reading Comprehension", 812, "1", 655);
  placement("MA02", "Mathematics", "MATH 098 Elementary Algebra", "A comment long enough to need its own row.");
  const PageDocument report = TCounReptForm(state).document();
  markPrintable(state.TestDir, "Q10", true);
  const QStringList lines = allLines(report);
  EXPECT_GE(lineIndex(lines, QStringLiteral("COUNSELING REPORT")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("Name: RIVERA, ANA L")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("Soc.Sec.#: 123-45-6789")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("Telephone: (608)555-0199")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("Last math course: ALGEBRA I")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("High school: CEDAR FALLS HIGH SCHOOL")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("Major: NURSING (ADN)")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("TUTORING AND STUDY ")), 0);
  EXPECT_EQ(lineIndex(lines, QStringLiteral("Study pattern")), -1) << "the college does not print Q10";
  EXPECT_GE(lineIndex(lines, QStringLiteral("Credits planned:")), 0);
  // Score section before the percentile section with CPT Format 1 and Test/Score Format 1.
  const int score = lineIndex(lines, QStringLiteral("Algebra Readiness A"));
  const int percentile = lineIndex(lines, QStringLiteral("PERCENTILE"));
  ASSERT_GE(score, 0);
  EXPECT_GT(percentile, score);
  EXPECT_TRUE(lines[lineIndex(lines, QStringLiteral("Reading Comprehension"))].endsWith(QStringLiteral("81 66")));
  const int placementLine = lineIndex(lines, QStringLiteral("Mathematics: MATH 098 Elementary Algebra"));
  ASSERT_GE(placementLine, 0);
  // A comment too long for the placement line must go on the next row by itself.
  EXPECT_EQ(lines[placementLine + 1].trimmed(), "A comment long enough to need its own row.");
  EXPECT_GE(lineIndex(lines, QStringLiteral("Advisor notes:")), 0) << "letterc";
  expectOnThePage(report);
}

TEST_F(LettersTest, CounselingReportWithoutAnyTestingPeriodEndsTheProgram) {
  // With no testing period in the state or in STDID.ini, the constructor must show one message,
  // throw ProgramTerminated and clear SessionGo. ScriptedInteraction records the message instead
  // of showing it.
  state.TestingPeriod = 0;
  qex::testing::ScriptedInteraction boxes;
  platform::ProfileFile(platform::hostPath(state.WorkDir + QStringLiteral("STDID.ini")))
      .writeInteger(QStringLiteral("Testing Periods"), QStringLiteral("Current Number"), 0);
  EXPECT_THROW(TCounReptForm{state}, core::ProgramTerminated);
  EXPECT_EQ(boxes.shownTexts(), QStringList{"Current Testing is not set"});
  EXPECT_EQ(state.SessionGo, 0);
}

class DiagnosticLetterTest : public PrintTablesFixture {
 protected:
  // ARD: four topics with mastery levels 8, 7, 7, 7.
  PageDocument letterWith(const std::array<double, 4>& topics, DiagnosticLayout layout = DiagnosticLayout::Print) {
    Fields fields{{"SSN", std::string(kId)}, {"CODE", std::string("ARD")}, {"DATE", day(kToday)}, {"CORRECT", 21.0}};
    // The four topic levels become SS1 to SS4, in order.
    for (std::size_t i = 0; i < topics.size(); ++i) fields["SS" + std::to_string(i + 1)] = topics[i];
    append("ASSESS", fields);
    state.TestCode = QStringLiteral("ARD");
    state.TestNumber = 1;
    return DiagnosticLetterDocument(state, ReadDiagnosticLetterData(state), layout);
  }
};

TEST_F(DiagnosticLetterTest, TopicsFallIntoMasteredCloseAndSubstantialReview) {
  // Against mastery levels 8, 7, 7, 7, the levels 8 and 7 count as done well. A 6, one below its
  // level, needs review, and a 5, two below, needs substantial review.
  const QStringList lines = allLines(letterWith({8, 6, 5, 7}));
  EXPECT_GE(lineIndex(lines, QStringLiteral("To: Ana Rivera")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("21 correct out of a total of 40")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("which is 52%")), 0);  // 52.5, halves to the even neighbour
  const int well = lineIndex(lines, QStringLiteral("did well in each of the following topics:"));
  const int review = lineIndex(lines, QStringLiteral("However, your results indicate you need review in the following topic:"));
  const int substantial = lineIndex(lines, QStringLiteral("Your results indicate you need substantial review in the following topic:"));
  ASSERT_GE(well, 0);
  ASSERT_GT(review, well);
  ASSERT_GT(substantial, review);
  EXPECT_GT(lineIndex(lines, QStringLiteral("Whole Numbers 8 8")), well);
  EXPECT_GT(lineIndex(lines, QStringLiteral("Fractions 6 7")), review);
  EXPECT_GT(lineIndex(lines, QStringLiteral("Decimals and Percents 5 7")), substantial);
  EXPECT_GE(lineIndex(lines, QStringLiteral("Free review sessions for every topic")), 0) << "letterM";
  EXPECT_GE(lineIndex(lines, QStringLiteral("Test: ARD")), 0);
}

TEST_F(DiagnosticLetterTest, OneMasteredNoneCloseSaysHoweverAndTheIdLosesItsDashes) {
  settings("ZOLT_TA.ini", "QEX Options", {{"Remove Student ID Dashes", 1}});
  // 9 meets its level of 8 and the others fall far below it. That gives one "did well" topic, a
  // "However" and a plural substantial list. The screen layout is checked here because it leaves
  // out the closing text.
  const PageDocument screen = letterWith({9, 2, 1, 0}, DiagnosticLayout::Screen);
  const QStringList lines = allLines(screen);
  EXPECT_GE(lineIndex(lines, QStringLiteral("Congratulations! Your results indicate that you did well in the following topic:")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("However, your results indicate you need substantial review in the following topics:")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("ID: 123456789")), 0);
  EXPECT_EQ(lineIndex(lines, QStringLiteral("Free review sessions")), -1) << "the screen layout has no closing text";
  // The dash setting is switched back at the end of the test.
  settings("ZOLT_TA.ini", "QEX Options", {{"Remove Student ID Dashes", 0}});
}

TEST(AtbLetter, OutcomesByRetestScoreAndTheDayTheRulesChanged) {
  // A retest flag of "N" gives Invalid Retest whatever the score. Without the flag, 96 fails after
  // the rule change but passes before it, and 97 passes after it.
  EXPECT_EQ(AtbOutcome(QStringLiteral("N"), 120, QDate(2026, 1, 1)), "Invalid Retest");
  EXPECT_EQ(AtbOutcome(QString(), 96, QDate(2006, 7, 1)), "Not Passed");
  EXPECT_EQ(AtbOutcome(QString(), 96, QDate(2006, 5, 1)), "Passed");
  EXPECT_EQ(AtbOutcome(QString(), 97, QDate(2006, 6, 19)), "Passed");
}

TEST_F(LettersTest, AtbRetestsWithinTheIntervalAreMarkedInvalidAndTheLetterListsEveryAttempt) {
  const auto attempt = [this](const char* code, QDate date, double scaled) {
    // Each attempt is one ASSESS record carrying only the code, the day and the scaled score.
    append("ASSESS", {{"SSN", std::string(kId)}, {"CODE", std::string(code)}, {"DATE", day(date)}, {"TRANSF_SCR", scaled}});
  };
  attempt("ARD", QDate(2026, 2, 1), 99);
  attempt("ARD", QDate(2026, 2, 15), 99);  // 14 days: invalid
  attempt("EAD", QDate(2026, 2, 1), 90);
  attempt("EAD", QDate(2026, 2, 16), 98);  // 15 days: judged
  attempt("IAD", QDate(2006, 5, 1), 95);
  attempt("IAD", QDate(2006, 5, 21), 95);  // 20 days after an attempt before the change: invalid
  qex::testing::ScriptedInteraction boxes;
  const TNuvikATBLetterForm letter(state);
  EXPECT_TRUE(boxes.shownTexts().isEmpty()) << boxes.shownTexts().join(QLatin1Char('|')).toStdString();
  QStringList outcomes;
  for (const AtbRow& row : letter.rows()) outcomes << row.code + QLatin1Char(' ') + row.outcome;
  // Outcomes follow record order, and each retest is judged against the attempt before it in the
  // same code.
  EXPECT_EQ(outcomes, (QStringList{"ARD Passed", "ARD Invalid Retest", "EAD Not Passed", "EAD Passed", "IAD Passed",
                                   "IAD Invalid Retest"}));
  const PageDocument document = letter.document();
  const QStringList lines = allLines(document);
  EXPECT_GE(lineIndex(lines, QStringLiteral("To: ANA RIVERA")), 0) << "the name as stored";
  EXPECT_GE(lineIndex(lines, QStringLiteral("Algebra Readiness A 02/01/2026 99 Passed")), 0) << "the ATB period's test names";
  EXPECT_GE(lineIndex(lines, QStringLiteral("NAME: RIVERA, ANA")), 0);
  EXPECT_GE(lineIndex(lines, QStringLiteral("ability-to-benefit tests")), 0) << "Block1";
  EXPECT_GE(lineIndex(lines, QStringLiteral("A Minimum scaled score of a 90 is required.")), 0)
      << "the group's last record is dated before the change";
  expectOnThePage(document);
}

TEST(InventoryLetter, PrintedScoresByTheirSetting) {
  EXPECT_EQ(PrintedObruScore(1, 18, 0, false), "18");
  EXPECT_EQ(PrintedObruScore(2, 18, 0, false), "42");
  EXPECT_EQ(PrintedObruScore(2, 170, 0, true), "310");
  EXPECT_EQ(PrintedObruScore(3, 5, -6, false), "0");
  EXPECT_EQ(PrintedObruScore(3, 200, 1, true), "480");
  EXPECT_EQ(PrintedObruScore(4, 5, -1, false), "60");
  EXPECT_EQ(PrintedObruScore(9, 5, 0, false), "");
  // The offset for five deviations is capped at 0.99, and the negative side reaches -1.0 at five
  // below.
  EXPECT_DOUBLE_EQ(ObruBarOffset(5), 0.99);
  EXPECT_DOUBLE_EQ(ObruBarOffset(-5), -1.0);
}

TEST_F(LettersTest, InventoryChartBarsStandInProportionToTheScores) {
  ObruWorkRecord record;
  record.firstName = QStringLiteral("ANA");
  record.lastName = QStringLiteral("RIVERA");
  record.ssn = QString::fromLatin1(kId);
  record.date = QStringLiteral("03/10/2026");
  record.correct = 36;                                   // the demo norms' mean: one inch
  // The values are the demo norms' means, some shifted by whole standard deviations. Bar 0 is the
  // total and bars 1 to 8 are the first eight subscores, so bar 8 is the +5 SD one.
  record.subscores = {6, 6.2 + 2 * 2.1, 5.8 - 1.9, 6, 3.1, 3, 2.9, 3.2 + 5 * 1.2, 0, 0};  // +2 SD, -1 SD, +5 SD
  TOBRULetterForm letter(state);
  letter.addRecord(record);
  const PageDocument document = letter.document();
  ASSERT_EQ(document.pages.size(), 1);
  QList<PageItem> bars;
  for (const PageItem& item : document.pages[0].itemsOf(PageItem::Kind::Rectangle))
    if (item.filled) bars << item;
  ASSERT_EQ(bars.size(), 9);
  const auto height = [&bars](int i) { return bars[i].size.height(); };
  EXPECT_NEAR(height(0), 1.0, 1e-9);
  EXPECT_NEAR(height(1), 1.0, 1e-9);
  EXPECT_NEAR(height(2), 1.0 - 0.5, 1e-9) << "two deviations above the mean: half an inch shorter";
  EXPECT_NEAR(height(3), 1.25, 1e-9) << "one below: a quarter inch taller";
  EXPECT_NEAR(height(8), 1.0 - 0.99, 1e-9) << "five above: limited";
  // Every bar's bottom sits at 7.5 inches, so the bars differ only in how far up they reach.
  for (const PageItem& bar : bars) EXPECT_NEAR(bar.at.y() + bar.size.height(), 5.5 + 2, 1e-9);
  // An arrow over each bar below the watchline (h above a quarter inch), and the legend's.
  EXPECT_EQ(document.pages[0].itemsOf(PageItem::Kind::Polygon).size(), 3);
  const QString text = document.text();
  EXPECT_TRUE(text.contains(QStringLiteral("Ana's Personal Profile")));
  EXPECT_TRUE(text.contains(QStringLiteral("COLL 101 First-Year Seminar")));
  EXPECT_TRUE(text.contains(QStringLiteral("Advisor initials")));
  EXPECT_FALSE(text.contains(QStringLiteral("#Advisor")));
  EXPECT_TRUE(text.contains(QStringLiteral("Student Signature")));
  EXPECT_TRUE(text.contains(QStringLiteral("Counselor Signature")));
  // Boxes for the ten options with text, none for the "#" one or the empty one.
  int boxes = 0;
  // Unfilled rectangles are the option boxes; the filled ones are the bars counted above.
  for (const PageItem& item : document.pages[0].itemsOf(PageItem::Kind::Rectangle)) boxes += item.filled ? 0 : 1;
  EXPECT_EQ(boxes, 10);
  expectOnThePage(document);
}

TEST_F(LettersTest, InventoryWorkTableIsEmptiedByEachLetterAndKeepsItsRecords) {
  const QString path = platform::hostPath(state.StationDir + QStringLiteral("OBRUTemp.ADT"));
  // Removing the work table first shows that a letter creates it when it is missing.
  QFile::remove(path);
  const auto workRecords = [&path] {
    QStringList rows;
    const auto table = xbase::Table::open(path.toStdString(), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly});
    for (bool more = table->first(); more; more = table->next()) {
      QStringList row;
      for (const char* field : {"SSN", "LNAME", "FNAME", "MNAME", "CORRECT", "SS1", "SS8", "SS10"})
        row << QString::fromStdString(table->getTrimmed(field));
      // The stored xBase date is converted back, so the row compares with the date the record was
      // given.
      row << core::FromXbaseDate(table->getDate("DATE")).toString(QStringLiteral("MM/dd/yyyy"));
      rows << row.join(QLatin1Char('|'));
    }
    return rows;
  };
  ObruWorkRecord ana;
  ana.ssn = QString::fromLatin1(kId);
  ana.lastName = QStringLiteral("RIVERA");
  ana.firstName = QStringLiteral("ANA");
  ana.middleName = QStringLiteral("L");
  ana.date = QStringLiteral("03/10/2026");
  ana.correct = 171;
  ana.subscores = {21, 19, 20, 21, 24, 22, 23, 18, 0, 7};
  {
    TOBRULetterForm letter(state);
    letter.addRecord(ana);
  }
  EXPECT_EQ(workRecords(), QStringList{"123-45-6789|RIVERA|ANA|L|171|21|18|7|03/10/2026"}) << "created when missing";
  { const TOBRULetterForm letter(state); }
  EXPECT_EQ(workRecords(), QStringList{}) << "a new letter empties it";
  ObruWorkRecord lee = ana;
  lee.ssn = QStringLiteral("234-56-7890");
  // The value is too wide for SS1's field, so it is printed on a second page but left out of the
  // work table.
  lee.subscores[0] = 120;  // wider than its field: printed, not kept
  {
    TOBRULetterForm letter(state);
    letter.addRecord(ana);
    letter.addRecord(lee);
    EXPECT_EQ(letter.document().pages.size(), 2);
  }
  EXPECT_EQ(workRecords(), QStringList{"123-45-6789|RIVERA|ANA|L|171|21|18|7|03/10/2026"});
}

// Long names, every field at its width and an empty optional field still fit.
struct FitCase {
  const char* label;
  std::string lastName, firstName, middle, street, phone;
};

class LettersFitTest : public PrintTablesFixture, public ::testing::WithParamInterface<FitCase> {};

TEST_P(LettersFitTest, EveryLetterStaysOnThePage) {
  const FitCase& c = GetParam();
  // Emptying STUDENT leaves the case's examinee as its only record.
  open("STUDENT", true)->zap();
  append("STUDENT", {{"SSN", std::string(kId)}, {"LNAME", c.lastName}, {"FNAME", c.firstName}, {"MNAME", c.middle},
                     {"SPECIAL1", std::string("1")}});
  append("ADDRESS", {{"SSN", std::string(kId)}, {"STREET", c.street}, {"CITY", std::string(25, 'C')},
                     {"STATE", std::string("WI")}, {"ZIP", std::string(10, '9')}, {"PHONE", c.phone}});
  append("QUESTION", {{"SSN", std::string(kId)}, {"Q13", std::string("3122")}, {"Q22", std::string("2100")}});
  // These result fields are at the widths the letters must still fit, with 999 in each count.
  append("ASSE_PRN", {{"SSN", std::string(kId)}, {"CODE", std::string("ARD")}, {"TEST", std::string(40, 'T')},
                      {"FORM", std::string("A")}, {"DATE", day(kToday)}, {"CORRECT", 999.0}, {"ATTEMPT", 999.0},
                      {"NO_ITEMS", 999.0}, {"ACCURACY", 100.0}, {"ORDER", 99.0}});
  // A 30-character subject, a 40-character course and a 60-character comment test the placement
  // lines' wrapping.
  placement("MA04", std::string(30, 'S').c_str(), std::string(40, 'P').c_str(), std::string(60, 'c').c_str());
  append("ASSESS", {{"SSN", std::string(kId)}, {"CODE", std::string("ARD")}, {"DATE", day(kToday)}, {"CORRECT", 40.0},
                    {"TRANSF_SCR", 120.0}});
  state.TestCode = QStringLiteral("ARD");
  state.TestNumber = 1;
  SCOPED_TRACE(c.label);
  expectOnThePage(TAPLetterForm(state, TAPLetterForm::Kind::AssessmentAndPlacement).document());
  expectOnThePage(TAPLetterForm(state, TAPLetterForm::Kind::Placement).document());
  expectOnThePage(TCounReptForm(state).document());
  expectOnThePage(DiagnosticLetterDocument(state, ReadDiagnosticLetterData(state), DiagnosticLayout::Print));
  expectOnThePage(DiagnosticLetterDocument(state, ReadDiagnosticLetterData(state), DiagnosticLayout::Screen));
  // The ATB letter may show messages; ScriptedInteraction captures them so none waits for a click.
  qex::testing::ScriptedInteraction boxes;
  expectOnThePage(TNuvikATBLetterForm(state).document());
  ObruWorkRecord record;
  // The names are cut to 13 and 15 characters before they go into the inventory record.
  record.firstName = QString::fromStdString(c.firstName).left(13);
  record.lastName = QString::fromStdString(c.lastName).left(15);
  record.ssn = QString::fromLatin1(kId);
  TOBRULetterForm inventory(state);
  inventory.addRecord(record);
  expectOnThePage(inventory.document());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LettersFitTest,
    ::testing::Values(FitCase{"forty-character name", "WOLFESCHLEGELSTEINHAUSENBERGER", "MARGARETHE", "Q",
                              std::string(40, 'W'), "(608)555-0199"},
                      FitCase{"every field at its width", std::string(30, 'W'), std::string(20, 'W'), "W",
                              std::string(40, 'W'), "(999)999-9999"},
                      FitCase{"empty optional fields", "LEE", "", "", "", ""}),
    [](const ::testing::TestParamInfo<FitCase>& param) { return std::to_string(param.index); });

}  // namespace
}  // namespace reports
