// A whole visit on the demo college's letters profile (the OBRU Index, the
// algebra readiness test and the NUVIK ATB form) with the options that print
// every letter: the PDFs the closing step writes, read back with pdftotext,
// carry the examinee's name and ID and the scores, placements and texts the
// tables hold after the answers the robot gave; the counseling report lists
// the questionnaire answers the college marked for printing.

#include <QProcess>
#include <QRegularExpression>

#include "VisitFixture.h"
#include "VisitScripts.h"
#include "democollege/DemoItems.h"
#include "democollege/DemoLetters.h"
#include "democollege/DemoQuestionnaire.h"
#include "democollege/DemoSetupTables.h"

namespace e2e {
namespace {

const Examinee kLee{QStringLiteral("LEE"), QStringLiteral("DANA"), QStringLiteral("K"), QStringLiteral("234567890"),
                    QStringLiteral("03041995")};
const QString kLeeId = QStringLiteral("234-56-7890");

QString pdfText(const QString& pdf) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(text.waitForFinished(30000));
  return QString::fromUtf8(text.readAllStandardOutput());
}

// Blanks in runs of any length count as one: pdftotext spaces by position.
bool holds(const QString& text, const QString& words) {
  const QString pattern = QRegularExpression::escape(words.simplified()).replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
  return QRegularExpression(pattern).match(text).hasMatch();
}

class LettersVisitTest : public VisitFixture {
 protected:
  // The printed document of a title ("Counseling Report" gives "Counseling Report 001.pdf").
  QString printed(const QString& title) const {
    const QStringList files =
        QDir(reportsFolder()).entryList({title + QStringLiteral(" ???.pdf")}, QDir::Files, QDir::Name);
    EXPECT_EQ(files.size(), 1) << title.toStdString() << ": " << QDir(reportsFolder()).entryList().join(u' ').toStdString();
    return files.isEmpty() ? QString() : pdfText(reportsFolder() + QLatin1Char('/') + files.first());
  }

  std::vector<Record> master(const char* table) const {
    return records(periodFolder() + QLatin1Char('/') + QLatin1String(table) + QStringLiteral(".DBF"), "SSN", kLeeId);
  }
  Record assessment(const char* code) const {
    for (const Record& r : master("ASSEMAST"))
      if (r.at("CODE") == code) return r;
    ADD_FAILURE() << "no assessment " << code;
    return {};
  }
};

TEST_F(LettersVisitTest, EveryLetterPrintsTheExamineesResultsAndTheCollegesTexts) {
  // Keyed answers to the first eight readiness items except the second and fifth.
  const democollege::DemoItemTest& readiness = democollege::DemoItemTestByCode(QStringLiteral("ARD"));
  QList<int> choices;
  for (int i = 0; i < 8; ++i) {
    const int key = readiness.items.at(static_cast<std::size_t>(i)).key;
    choices << (i == 1 || i == 4 ? key % readiness.choiceCount + 1 : key);
  }
  const QList<int> obru{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2};
  const QString script =
      onTestClock() + startTesting(QStringLiteral("LETTERS.CPR"), QString::fromLatin1(democollege::kLettersOptions)) +
      nameAndIdScreens(kLee) + confirmIdentity() + nextPage() /* welcome */ + nextPage() /* before the intake */ +
      registrationAndQuestionnaire() + nextPage() /* after the intake */ + inventory(obru) +
      mathTest(answerItems(choices) + quitItemTest()) + QStringLiteral("expect-message \"File: NUVIK1 is not installed\" OK\n") +
      QStringLiteral("wait TVuvuLetterForm\nclick btnNext\n") + administratorReleasesFinishPage(combination(), true);
  const StationRun run = play(kAdministratorStart, script);
  expectFinished(run);

  const Record ard = assessment("ARD");
  const Record obr = assessment("OBR");
  ASSERT_FALSE(ard.empty());
  ASSERT_FALSE(obr.empty());

  // The diagnostic letter: the count and each topic's score, both kept by the posting.
  const QString diagnostic = printed(QStringLiteral("Diagnostic Letter"));
  EXPECT_TRUE(holds(diagnostic, QStringLiteral("To: Dana Lee")));
  EXPECT_TRUE(holds(diagnostic, QStringLiteral("ID: ") + kLeeId));
  EXPECT_TRUE(holds(diagnostic, QString::fromStdString(ard.at("CORRECT")) + QStringLiteral(" correct out of a total of 40")));
  for (int topic = 1; topic <= readiness.subscoreNames.size(); ++topic)
    EXPECT_TRUE(holds(diagnostic, readiness.subscoreNames.at(topic - 1) + QLatin1Char(' ') +
                                      QString::fromStdString(ard.at("SS" + std::to_string(topic)))))
        << readiness.subscoreNames.at(topic - 1).toStdString();

  // The placement letters and the counseling report: the placement the masters hold, as the college words it.
  const std::vector<Record> placements = master("PLACMAST");
  ASSERT_EQ(placements.size(), 1u);
  QString placementText;
  for (const democollege::DemoPlacementLevel& level : democollege::DemoPlacementLevels())
    if (placements.front().at("CODE") == level.code)
      placementText = QLatin1String(level.subject) + QStringLiteral(": ") + QLatin1String(level.placement);
  ASSERT_FALSE(placementText.isEmpty());
  const QString placementLetter = printed(QStringLiteral("Placement Letter"));
  const QString assessmentLetter = printed(QStringLiteral("Assessment & Placement Letter"));
  const QString counseling = printed(QStringLiteral("Counseling Report"));
  for (const QString& letter : {placementLetter, assessmentLetter}) {
    EXPECT_TRUE(holds(letter, QStringLiteral("To Dana Lee:")));
    EXPECT_TRUE(holds(letter, QStringLiteral("ID: ") + kLeeId));
    EXPECT_TRUE(holds(letter, placementText)) << placementText.toStdString();
  }
  EXPECT_TRUE(holds(placementLetter, QStringLiteral("Congratulations on completing placement testing")));
  EXPECT_TRUE(holds(assessmentLetter, QStringLiteral("Algebra Readiness A ") + QString::fromStdString(ard.at("CORRECT"))));
  EXPECT_TRUE(holds(counseling, placementText));

  // The counseling report: identity, results, and exactly the printable answers.
  EXPECT_TRUE(holds(counseling, QStringLiteral("Name: LEE, DANA K")));
  EXPECT_TRUE(holds(counseling, QStringLiteral("Soc.Sec.#: ") + kLeeId));
  EXPECT_TRUE(holds(counseling, QStringLiteral("Algebra Readiness A ") + QString::fromStdString(ard.at("CORRECT"))));
  EXPECT_TRUE(holds(counseling, QStringLiteral("High school: CEDAR FALLS HIGH SCHOOL")));
  EXPECT_TRUE(holds(counseling, QStringLiteral("Major: LIBERAL ARTS TRANSFER")));
  int keptFromTheCounselor = 0;
  for (const democollege::DemoQuestion& question : democollege::DemoQuestions()) {
    if (question.id == QLatin1String("Q21")) continue;  // its topics stand in their own column
    const QString caption = question.caption + QLatin1Char(':');
    EXPECT_EQ(holds(counseling, caption), question.onCounselingReport) << caption.toStdString();
    keptFromTheCounselor += question.onCounselingReport ? 0 : 1;
  }
  EXPECT_GT(keptFromTheCounselor, 0) << "the demo keeps some answer from the counselor";
  EXPECT_TRUE(holds(counseling, QStringLiteral("Advisor notes:")));

  // The inventory letter: each scale's score and the total as scored from the responses.
  const QString inventory = printed(QStringLiteral("Inventory Letter"));
  EXPECT_TRUE(holds(inventory, QStringLiteral("Name: DANA LEE")));
  EXPECT_TRUE(holds(inventory, QStringLiteral("Soc. Sec. #: ") + kLeeId));
  const char* const scales[] = {"Control/Responsibility.", "Competition.", "Task Precision.", "Expectations."};
  for (int s = 0; s < 4; ++s)
    EXPECT_TRUE(holds(inventory, QString::fromStdString(obr.at("SS" + std::to_string(s + 1))) + QLatin1Char(' ') +
                                     QChar(u'A' + s) + QLatin1Char(' ') + QLatin1String(scales[s])))
        << scales[s];
  EXPECT_TRUE(holds(inventory, QString::fromStdString(obr.at("CORRECT")) + QStringLiteral(" Total Score")));
  EXPECT_TRUE(holds(inventory, QStringLiteral("Dana's Personal Profile")));

  // The ATB letter: every attempt of the session with its scaled score and outcome.
  const QString atb = printed(QStringLiteral("Nuvik ATB Letter"));
  EXPECT_TRUE(holds(atb, QStringLiteral("To: DANA LEE"))) << "the name as stored";
  EXPECT_TRUE(holds(atb, QStringLiteral("SSN: ") + kLeeId));
  const int scaled = std::stoi(ard.at("TRANSF_SCR"));
  EXPECT_TRUE(holds(atb, QStringLiteral("Algebra Readiness A ") + QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")) +
                             QLatin1Char(' ') + QString::number(scaled) + (scaled >= 97 ? QStringLiteral(" Passed") : QStringLiteral(" Not Passed"))));
  EXPECT_TRUE(holds(atb, QStringLiteral("OBR ")));  // no name for it in the ATB period's tests
  EXPECT_TRUE(holds(atb, QStringLiteral("A minimum scaled score of 97 is required")));
}

}  // namespace
}  // namespace e2e
