// Visits on the profile that lets the examinee choose the starting test and
// gives Intermediate Algebra only after a good Elementary Algebra test: the
// choice screen, its offer again after the administrator's "Return to Test
// Selection", and the conditional test given or skipped.

#include "VisitFixture.h"
#include "VisitScripts.h"
#include "democollege/DemoItems.h"

namespace e2e {
namespace {

const Examinee kKim{QStringLiteral("KIM"), QStringLiteral("ALEX"), QStringLiteral("J"), QStringLiteral("345678901"),
                    QStringLiteral("11121999")};

const QString kReadiness = QStringLiteral("Algebra Readiness - I have not taken algebra");
const QString kElementary = QStringLiteral("Elementary Algebra - I have taken one year of algebra");

QString chooseTest(const QString& label) {
  return QStringLiteral("wait ChooseTestForm\nchoose lbTests ") + quoted(label) +
         QStringLiteral("\nclick btnProceed\nwait CorrectTestForm\nclick Button1\n");
}

// Every item of the test answered with its keyed choice.
QString keyedAnswers(const QString& code) {
  QList<int> keys;
  for (const democollege::DemoItem& item : democollege::DemoItemTestByCode(code).items) keys.append(item.key);
  return answerItems(keys);
}

class ChoiceVisitTest : public VisitFixture {
 protected:
  QString upToTheChoice() const {
    return onTestClock() + newExamineeUpToTheTests(kKim, QStringLiteral("MATHCHOS.CPR"));
  }
  QString closing(int itemTestsGiven) const {
    return printedReportAndLetters(itemTestsGiven) + administratorReleasesFinishPage(combination(), true);
  }
  std::vector<std::string> testsTaken() const {
    std::vector<std::string> codes;
    for (const Record& record : records(periodFolder() + QStringLiteral("/ZOLTTSTM.DBF"), "SSN", kKim.id))
      codes.push_back(record.at("CODE"));
    return codes;
  }
};

TEST_F(ChoiceVisitTest, ReturnToTestSelectionOffersTheGroupAgainWithThePreviousChoice) {
  const QString returnToSelection = administratorExitFromTest(combination(), QStringLiteral("rbChoice")) +
                                    QStringLiteral("wait ChooseTestForm\nexpect-text lbTests ") + quoted(kElementary) +
                                    QStringLiteral("\n");
  const QString script = upToTheChoice() + chooseTest(kElementary) + nextPage() + itemTutorial() + choose(1) +
                         returnToSelection + chooseTest(kReadiness) + mathTest(choose(2) + quitItemTest()) + closing(1);
  const StationRun run = play(kAdministratorStart, script);
  expectFinished(run);
  // Without an elementary algebra result, intermediate algebra is not given.
  const std::vector<std::string> taken = testsTaken();
  EXPECT_NE(std::find(taken.begin(), taken.end(), "ARD"), taken.end());
  EXPECT_EQ(std::find(taken.begin(), taken.end(), "IAD"), taken.end());
}

TEST_F(ChoiceVisitTest, AGoodElementaryAlgebraTestIsFollowedByIntermediateAlgebra) {
  const QString script = upToTheChoice() + chooseTest(kElementary) +
                         mathTest(keyedAnswers(QStringLiteral("EAD")) + quitItemTest()) +
                         mathTest(QStringLiteral("expect-text lblTitle \"Intermediate Algebra\"\n") + choose(1) +
                                  quitItemTest()) +
                         closing(2);
  const StationRun run = play(kAdministratorStart, script);
  expectFinished(run);
  const std::vector<std::string> taken = testsTaken();
  EXPECT_NE(std::find(taken.begin(), taken.end(), "EAD"), taken.end());
  EXPECT_NE(std::find(taken.begin(), taken.end(), "IAD"), taken.end());
  EXPECT_EQ(std::find(taken.begin(), taken.end(), "ARD"), taken.end());
}

}  // namespace
}  // namespace e2e
