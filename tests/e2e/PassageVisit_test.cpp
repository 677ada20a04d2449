// Visits on the reading profile, whose test is the demo's RAVK 1 form on the
// passage screen, run on the script's test clock: the tutorial, the practice
// on its clock, answers by click and by key, a changed answer and the answer
// list, and what the period's test and assessment records hold; and a visit
// broken off in the test that the next visit resumes at the page of its last
// question with the time it had left.

#include "PassageScripts.h"
#include "VisitFixture.h"
#include "VisitScripts.h"
#include "core/SsnHelpers.h"

namespace e2e {
namespace {

const Examinee kRay{QStringLiteral("RIVERA"), QStringLiteral("RAY"), QStringLiteral("J"), QStringLiteral("345678901"),
                    QStringLiteral("07081999")};

constexpr double kMinutesPerDay = 1440.0;

class PassageVisitTest : public VisitFixture {
 protected:
  // The test log keeps the ID as entered, the assessments formatted.
  Record periodRecord(const char* table, bool formattedId = false) const {
    const QString id = formattedId ? core::FormatSsn(kRay.id) : kRay.id;
    for (const Record& record : records(periodFolder() + QStringLiteral("/") + QLatin1String(table), "SSN", id))
      if (record.at("CODE") == "RCA") return record;
    ADD_FAILURE() << "no RCA record in " << table;
    return {};
  }
  static QString closing() {
    return QStringLiteral("wait TResultsForm\nclick btnNext\n");
  }
};

TEST_F(PassageVisitTest, TheRavkTestKeepsTheAnswersGivenAndIsScoredByTheKey) {
  const QString test =
      passageTutorialToPractice() +
      QStringLiteral(
          "click X01R2\n"
          "click X02R3\n"
          "advance 60000\n"  // the practice runs on the clock
          "expect-text lblTime \"Time Remaining: 29 min\"\n") +
      passagePracticeToTest() +
      QStringLiteral(
          "expect-text lblTitle \"RAVK 1\"\n"
          "expect-text lblPassage \"Passage 1\"\n"
          "expect-text lblQuestion \"Questions 1 - 3\"\n"
          "click Q01R2\n"
          "click Q01R1\n"  // changed to A
          "key Down\n"
          "key b\n"          // question 2: B by key
          "click Q03R3\n"
          "click btnList\n"
          "wait RAVKListForm\n"
          "expect-text lblItem1 \"1.  A\"\n"
          "expect-text lblItem3 \"3.  C\"\n"
          "double-click lblItem4\n"
          "wait MainRAVKForm\n"
          "expect-text lblQuestion \"Questions 4 - 5\"\n"
          "key a\n"  // question 4: A by key, where the key is B
          "advance 120000\n") +
      quitPassageTest() + QStringLiteral("advance 200\n");
  const StationRun run = play(kAdministratorStart, onTestClock() + newExamineeUpToTheTests(kRay, QStringLiteral("READING.CPR")) +
                                                       test + closing() + administratorReleasesFinishPage(combination(), true));
  expectFinished(run);

  const Record taken = periodRecord("ZOLTTSTM.DBF");
  EXPECT_EQ(taken.at("RESPONSES"), "1231");
  EXPECT_EQ(taken.at("TESTCOMPLT"), "T");
  EXPECT_EQ(taken.at("TESTLASTNO"), "4");
  EXPECT_NEAR(std::stod(taken.at("TESTTIME")) * kMinutesPerDay, 28.0, 2.0 / 60);
  const Record scored = periodRecord("ASSEMAST.DBF", true);
  EXPECT_EQ(scored.at("CORRECT"), "3");
  EXPECT_EQ(scored.at("ATTEMPT"), "4");
  EXPECT_EQ(scored.at("WRONG"), "1");
}

TEST_F(PassageVisitTest, AVisitBrokenOffInThePassageTestResumesAtThePageOfItsLastQuestion) {
  const QString brokenOff = passageTutorialToPractice() + passagePracticeToTest() +
                            QStringLiteral(
                                "click btnNext\n"  // page 14: questions 4 and 5
                                "click Q05R3\n"
                                "advance 300000\n") +
                            administratorExitFromTest(combination(), QStringLiteral("rbTerminate"));
  StationRun run = play(kAdministratorStart, onTestClock() + newExamineeUpToTheTests(kRay, QStringLiteral("READING.CPR")) +
                                                 brokenOff + administratorReleasesFinishPage(combination(), true));
  expectFinished(run);
  ASSERT_TRUE(QDir(openSessionFolder(kRay.id)).exists());

  const QString resumed = startTesting(QStringLiteral("READING.CPR")) + nameAndIdScreens(kRay) + confirmIdentity() +
                          nextPage() /* welcome */ +
                          QStringLiteral(
                              "wait MainRAVKForm\n"
                              "expect-text lblQuestion \"Questions 4 - 5\"\n"
                              "advance 1000\n"  // the time left, in minutes and seconds from the first tick
                              "expect-text lblTime \"Time Remaining: 2\"\n"
                              "expect-text lblTime \" min \"\n"
                              "click Q04R2\n") +
                          quitPassageTest() + QStringLiteral("advance 200\n") + closing() +
                          administratorReleasesFinishPage(combination(), true);
  run = play(kAdministratorStart, onTestClock() + resumed);
  expectFinished(run);

  const Record taken = periodRecord("ZOLTTSTM.DBF");
  EXPECT_EQ(taken.at("RESPONSES"), "23") << "questions 4 and 5 (the reader trims the blanks before them)";
  EXPECT_EQ(taken.at("TESTCOMPLT"), "T");
  // B and C are the keyed answers of questions 4 and 5, and 5 was the last one attempted.
  const Record scored = periodRecord("ASSEMAST.DBF", true);
  EXPECT_EQ(scored.at("CORRECT"), "2");
  EXPECT_EQ(scored.at("LAST_ATMPT"), "5");
  EXPECT_FALSE(QDir(openSessionFolder(kRay.id)).exists());
}

}  // namespace
}  // namespace e2e
