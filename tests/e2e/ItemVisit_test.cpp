// Visits on the mathematics profile of two item tests, on the script's test
// clock: what each test leaves in the period's test records, the clock's
// warning and time-out, and a visit broken off inside the second test that
// the next visit takes up where it stopped.

#include "VisitFixture.h"
#include "VisitScripts.h"

namespace e2e {
namespace {

const Examinee kLee{QStringLiteral("LEE"), QStringLiteral("DANA"), QStringLiteral("K"), QStringLiteral("234567890"),
                    QStringLiteral("03041995")};

constexpr double kMinutesPerDay = 1440.0;

class ItemVisitTest : public VisitFixture {
 protected:
  // The test record of one test in the period's test table.
  Record testRecord(const char* code) const {
    for (const Record& record : records(periodFolder() + QStringLiteral("/ZOLTTSTM.DBF"), "SSN", kLee.id))
      if (record.at("CODE") == code) return record;
    ADD_FAILURE() << "no test record for " << code;
    return {};
  }
  static double minutesLeft(const Record& record) { return std::stod(record.at("TESTTIME")) * kMinutesPerDay; }
};

TEST_F(ItemVisitTest, EachTestKeepsItsAnswersItsCompletionAndTheTimeTheClockLeft) {
  const QString algebraReadiness =
      choose(2) + nextItem() +
      choose(3) + choose(3) /* withdrawn */ + nextItem() +
      nextItem() /* item 3 seen, left unanswered */ +
      QStringLiteral(
          "click btnList\n"
          "wait MDTPListForm\n"
          "expect-text lblItem1 \"1.  Answered\"\n"
          "double-click lblItem6\n" /* item 5 never seen */
          "wait MDTPViewForm\n"
          "expect-text lblPosition \"6 of 40\"\n") +
      choose(4) +
      // The clock: 45 minutes and a second at the start.
      QStringLiteral(
          "advance 2642000\n"
          "wait QuesErrForm\n"
          "expect-text Label1 \"You have 1 minute remaining to\"\n"
          "click btnReturn\n"
          "wait MDTPViewForm\n"
          "advance 30000\n"
          "wait MDTPViewForm\n"
          "advance 32000\n"
          "wait QuesErrForm\n"
          "expect-text Label1 \"This test is over now.\"\n"
          "click btnReturn\n");
  const QString elementaryAlgebra =
      choose(1) + nextItem() + choose(2) +
      // A quit the examinee takes back leaves the test running.
      QStringLiteral(
          "click btnQuit\n"
          "wait QuitTestForm\n"
          "click btnReturn\n"
          "wait MDTPViewForm\n"
          "advance 60000\n") +
      nextItem() + choose(5) + quitItemTest();
  const StationRun run = play(kAdministratorStart, onTestClock() + newExamineeUpToTheTests(kLee) +
                                                       mathTest(algebraReadiness) + mathTest(elementaryAlgebra) +
                                                       printedReportAndLetters(2) +
                                                       administratorReleasesFinishPage(combination(), true));
  expectFinished(run);

  const Record readiness = testRecord("ARD");
  EXPECT_EQ(readiness.at("RESPONSES"), "2000 4");  // answered, withdrawn, seen, seen, unseen, answered
  EXPECT_EQ(readiness.at("TESTCOMPLT"), "F");      // the clock ended it
  EXPECT_EQ(readiness.at("TESTLASTNO"), "6");
  EXPECT_NEAR(minutesLeft(readiness), 0.0, 1.0 / 60);

  const Record elementary = testRecord("EAD");
  EXPECT_EQ(elementary.at("RESPONSES"), "125");
  EXPECT_EQ(elementary.at("TESTCOMPLT"), "T");
  EXPECT_EQ(elementary.at("TESTLASTNO"), "3");
  EXPECT_NEAR(minutesLeft(elementary), 44.0, 2.0 / 60);
  EXPECT_FALSE(QDir(openSessionFolder(kLee.id)).exists());
}

TEST_F(ItemVisitTest, AVisitBrokenOffInTheSecondTestResumesAtItsItemWithItsTimeAndNoTutorial) {
  // Five minutes into the second test the administrator stops the visit.
  const QString brokenOff =
      QStringLiteral("advance 300000\n") + administratorExitFromTest(combination(), QStringLiteral("rbTerminate"));
  const QString firstVisit = newExamineeUpToTheTests(kLee) + mathTest(choose(1) + quitItemTest()) + nextPage() +
                             itemTutorial() + answerItems({1, 2}) + brokenOff +
                             administratorReleasesFinishPage(combination(), true);
  StationRun run = play(kAdministratorStart, onTestClock() + firstVisit);
  expectFinished(run);
  ASSERT_TRUE(QDir(openSessionFolder(kLee.id)).exists());

  // The next visit goes straight back to item 2 of the second test: the
  // intake was complete.
  const QString resumed =
      startTesting(QStringLiteral("MATHPLAC.CPR")) + nameAndIdScreens(kLee) + confirmIdentity() + nextPage() /* welcome */ +
      mathTest(QStringLiteral(
                   "expect-text lblPosition \"2 of 50\"\n"
                   "expect-text lblTime \"Time Remaining: 00:40:00\"\n") +
                   nextItem() + choose(3) + quitItemTest(),
               false) +
      printedReportAndLetters(2) + administratorReleasesFinishPage(combination(), true);
  run = play(kAdministratorStart, onTestClock() + resumed);
  expectFinished(run);

  const Record elementary = testRecord("EAD");
  EXPECT_EQ(elementary.at("RESPONSES"), "123");
  EXPECT_EQ(elementary.at("TESTCOMPLT"), "T");
  EXPECT_EQ(testRecord("ARD").at("TESTCOMPLT"), "T");
  EXPECT_FALSE(QDir(openSessionFolder(kLee.id)).exists());
}

}  // namespace
}  // namespace e2e
