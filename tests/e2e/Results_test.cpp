// The results of a visit on the mathematics profile, read back from every
// place they reach: the period masters, the response file and the printed
// score report (its PDF as text), each checked against the answers the robot
// gave and the demo college's answer keys.

#include <QProcess>
#include <QRegularExpression>

#include "VisitFixture.h"
#include "VisitScripts.h"
#include "democollege/DemoItems.h"

namespace e2e {
namespace {

const Examinee kLee{QStringLiteral("LEE"), QStringLiteral("DANA"), QStringLiteral("K"), QStringLiteral("234567890"),
                    QStringLiteral("03041995")};
const QString kLeeId = QStringLiteral("234-56-7890");

// The answers given to the first items of a test, and what they are worth.
struct GivenAnswers {
  QString code;
  QList<int> choices;

  const democollege::DemoItemTest& test() const { return democollege::DemoItemTestByCode(code); }
  // The report names a test by its name and form letter.
  QString reportName() const { return (test().shortTitle + QLatin1Char(' ') + test().formLetter).trimmed(); }
  int keyOf(int item) const { return test().items.at(static_cast<std::size_t>(item)).key; }
  int correct() const {
    int count = 0;
    for (int i = 0; i < choices.size(); ++i) count += choices.at(i) == keyOf(i) ? 1 : 0;
    return count;
  }
  bool correctIn(int subscore) const {
    for (int i = 0; i < choices.size(); ++i)
      if (choices.at(i) == keyOf(i) && test().items.at(static_cast<std::size_t>(i)).subscore == subscore) return true;
    return false;
  }
  // As the assessment keeps them: a letter per answer.
  std::string letters() const {
    std::string text;
    for (const int choice : choices) text += static_cast<char>('A' + choice - 1);
    return text;
  }
};

// Keyed answers, except at the items given, which get a wrong choice.
GivenAnswers answers(const QString& code, int count, const QList<int>& wrongItems) {
  GivenAnswers given{code, {}};
  const int choices = given.test().choiceCount;
  for (int i = 0; i < count; ++i) {
    const int key = given.keyOf(i);
    given.choices.append(wrongItems.contains(i) ? key % choices + 1 : key);
  }
  return given;
}

QString pdfText(const QString& pdf) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(text.waitForFinished(30000));
  return QString::fromUtf8(text.readAllStandardOutput());
}

// The report line of a test: correct and attempted counts.
struct ReportLine {
  int lines = 0;
  int correct = -1;
  int attempted = -1;
};
ReportLine reportLine(const QString& report, const QString& testName) {
  const QRegularExpression pattern(QRegularExpression::escape(testName) +
                                   QStringLiteral(R"(\s+(\d+)\s+\d+%\s+(\d+)\s+\d+%)"));
  ReportLine line;
  for (auto match = pattern.globalMatch(report); match.hasNext();) {
    const QRegularExpressionMatch m = match.next();
    ++line.lines;
    line.correct = m.captured(1).toInt();
    line.attempted = m.captured(2).toInt();
  }
  return line;
}

class ResultsTest : public VisitFixture {
 protected:
  QString visit(bool returning, const GivenAnswers& readiness, const GivenAnswers& elementary) const {
    const QString upToTests = returning ? returningExamineeUpToTheTests(kLee, stationCombination()) : newExamineeUpToTheTests(kLee);
    return upToTests + mathTest(answerItems(readiness.choices) + quitItemTest()) +
           mathTest(answerItems(elementary.choices) + quitItemTest()) + printedReportAndLetters(2) +
           administratorReleasesFinishPage(combination(), true);
  }

  std::vector<Record> master(const char* table) const {
    return records(periodFolder() + QLatin1Char('/') + QLatin1String(table) + QStringLiteral(".DBF"), "SSN", kLeeId);
  }

  QStringList printedReports() const {
    QStringList files;
    // The score reports; the letters of the visit print beside them.
    for (const QString& name : QDir(reportsFolder()).entryList({QStringLiteral("Score Report *.pdf")}, QDir::Files, QDir::Name))
      files.append(reportsFolder() + QLatin1Char('/') + name);
    return files;
  }

  // The response file's lines, each as layout field name -> value.
  std::vector<Record> responseLines() const {
    std::vector<Record> lines;
    const QStringList files = QDir(onC(QStringLiteral("ZOLTCPT/RESPONSE"))).entryList({QStringLiteral("*.RSP")}, QDir::Files);
    EXPECT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    if (files.isEmpty()) return lines;
    QFile file(onC(QStringLiteral("ZOLTCPT/RESPONSE/")) + files.first());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const auto layout = xbase::Table::open(onC(QStringLiteral("QEX/ZOLTSET/Response.dbf")).toStdString(),
                                           {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly});
    for (const QByteArray& raw : file.readAll().split('\n')) {
      const QString text = QString::fromLatin1(raw).trimmed();
      if (text.isEmpty() || text == QStringLiteral("\x1a")) continue;
      const QStringList values = text.split(QLatin1Char(','));
      EXPECT_EQ(values.size(), layout->fieldCount()) << text.toStdString();
      Record line;
      for (int f = 0; f < std::min(layout->fieldCount(), static_cast<int>(values.size())); ++f)
        line[layout->field(f).name] = values.at(f).trimmed().remove(QLatin1Char('"')).toStdString();
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(ResultsTest, TheMastersTheResponseFileAndThePrintedReportAgreeWithTheAnswersGiven) {
  const GivenAnswers readiness = answers(QStringLiteral("ARD"), 6, {1, 4});
  const GivenAnswers elementary = answers(QStringLiteral("EAD"), 4, {2});
  // Both tests earn a mathematics level: the first course's and the next one's.
  ASSERT_TRUE(readiness.correctIn(1));
  ASSERT_TRUE(elementary.correctIn(1));

  const StationRun run = play(kAdministratorStart, onTestClock() + visit(false, readiness, elementary));
  expectFinished(run);

  const std::vector<Record> assessments = master("ASSEMAST");
  ASSERT_EQ(assessments.size(), 2u);
  for (const GivenAnswers* given : {&readiness, &elementary}) {
    SCOPED_TRACE(given->code.toStdString());
    const auto found = std::find_if(assessments.begin(), assessments.end(),
                                    [&](const Record& r) { return r.at("CODE") == given->code.toStdString(); });
    ASSERT_NE(found, assessments.end());
    EXPECT_EQ(found->at("RESPONSES"), given->letters());
    EXPECT_EQ(found->at("CORRECT"), std::to_string(given->correct()));
    EXPECT_EQ(found->at("ATTEMPT"), std::to_string(given->choices.size()));

    const std::vector<Record> lines = responseLines();
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const Record& r) { return r.at("CODE") == given->code.toStdString(); });
    ASSERT_NE(line, lines.end());
    EXPECT_EQ(line->at("SSN"), kLee.id.toStdString());
    EXPECT_EQ(line->at("CORRECT"), found->at("CORRECT"));
    EXPECT_EQ(line->at("ATTEMPT"), found->at("ATTEMPT"));
    EXPECT_EQ(line->at("MA"), "02");  // the higher of the two levels
  }
  // No outside scores came back in this visit.
  EXPECT_TRUE(master("SCORMAST").empty());

  // Two mathematics levels qualify; only the higher one is kept.
  const std::vector<Record> placements = master("PLACMAST");
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_EQ(placements.front().at("CODE"), "MA02");

  const QStringList reports = printedReports();
  ASSERT_EQ(reports.size(), 1);
  const QString report = pdfText(reports.first());
  EXPECT_TRUE(report.contains(QStringLiteral("Name: LEE, DANA K")));
  EXPECT_TRUE(report.contains(QStringLiteral("ID: ") + kLeeId));
  for (const GivenAnswers* given : {&readiness, &elementary}) {
    const ReportLine line = reportLine(report, given->reportName());
    EXPECT_EQ(line.lines, 1) << given->code.toStdString();
    EXPECT_EQ(line.correct, given->correct()) << given->code.toStdString();
    EXPECT_EQ(line.attempted, given->choices.size()) << given->code.toStdString();
  }
  EXPECT_TRUE(report.contains(QStringLiteral("Mathematics: MATH 098 Elementary Algebra")));
  EXPECT_FALSE(report.contains(QStringLiteral("MATH 090")));
}

TEST_F(ResultsTest, ASecondAttemptOnTheSameDayPrintsOnceWithTheBetterResult) {
  const GivenAnswers better = answers(QStringLiteral("ARD"), 5, {});
  const GivenAnswers worse = answers(QStringLiteral("ARD"), 5, {0, 1, 2});
  const GivenAnswers elementary = answers(QStringLiteral("EAD"), 2, {});
  ASSERT_GT(better.correct(), worse.correct());

  expectFinished(play(kAdministratorStart, onTestClock() + visit(false, better, elementary)));
  expectFinished(play(kAdministratorStart, onTestClock() + visit(true, worse, elementary)));

  const QStringList reports = printedReports();
  ASSERT_EQ(reports.size(), 2);
  const ReportLine line = reportLine(pdfText(reports.last()), better.reportName());
  EXPECT_EQ(line.lines, 1);
  EXPECT_EQ(line.correct, better.correct());
}

}  // namespace
}  // namespace e2e
