// A station killed (SIGKILL) when a test of the mathematics profile is over:
// after its record was saved finished, while it was being logged, and after
// it was logged but before it reached the period's assessments; each at the
// first of the two tests and at the last. The station runs as the demo runs
// it (the robot's program), the test kills it at the moment it waits for,
// and a second station takes the visit up again. Every test is then in the
// period's tables once, with the answers given before the kill, and no test
// that was over is given again (the resumed script would stop at its pages).
//
// The logging and the merge are held at their table by the test opening it
// exclusively once the test to be killed is prepared, the way another program
// holding it would: the station waits there for the table, and the test kills
// it then.

#include <QFile>
#include <QProcess>
#include <optional>

#include "StationProcess.h"
#include "VisitFixture.h"
#include "VisitScripts.h"

namespace e2e {
namespace {

const Examinee kLee{QStringLiteral("LEE"), QStringLiteral("DANA"), QStringLiteral("K"), QStringLiteral("234567890"),
                    QStringLiteral("03041995")};

enum class KillPoint { SavedFinished, WhileLogging, LoggedNotMerged };

struct KillCase {
  const char* name;
  bool atTheLastTest;  // else at the first of the two
  KillPoint point;
};

class KilledVisitTest : public VisitFixture, public ::testing::WithParamInterface<KillCase> {
 protected:
  // The robot's program on the fixture's college, drawing off screen.
  void start(QProcess& station, const QString& script, const QString& name) {
    logFile = StartRobotProcess(station, QDir(root.path()), hostSettings(), script, name, kAdministratorStart);
  }
  QString log() const { return ReadRobotLog(logFile); }
  bool scriptDone() const { return log().contains(QStringLiteral("robot: script finished")); }

  void killWhen(QProcess& station, const std::function<bool()>& moment) {
    ASSERT_TRUE(KillStationWhen(station, moment)) << "the station never got there:\n" << log().toStdString();
    ++kills;
    EXPECT_EQ(station.exitStatus(), QProcess::CrashExit);
  }

  // The records of the examinee's code in a table.
  std::vector<Record> of(const QString& table, const char* ssnField, const QString& ssn, const char* code) const {
    std::vector<Record> found;
    for (const Record& r : records(table, ssnField, ssn))
      if (r.at("CODE") == code) found.push_back(r);
    return found;
  }
  QString openCheckpoint(const char* table) const {
    return openSessionFolder(kLee.id) + QLatin1Char('/') + QLatin1String(table);
  }
  bool holds(const QString& table, const char* code, bool finishedOnly = false) const {
    for (const Record& r : of(table, "SSN", kLee.id, code))
      if (!finishedOnly || r.at("TESTCOMPLT") == "T") return true;
    return false;
  }

  QString logFile;
  int kills = 0;
};

// Up to the test's "after" page (SavedFinished stops there), or past it into
// the sending.
QString firstVisit(const KillCase& c) {
  const QString afterPage = c.point == KillPoint::SavedFinished ? QStringLiteral("wait TMessageForm\n") : nextPage();
  QString script = onTestClock() + newExamineeUpToTheTests(kLee) + nextPage() + itemTutorial() + choose(1) +
                   quitItemTest();
  if (!c.atTheLastTest) return script + afterPage;
  return script + nextPage() + nextPage() + itemTutorial() + answerItems({1, 2, 5}) + quitItemTest() + afterPage;
}

QString resumedVisit(const KillCase& c, const QString& combination, const QString& stationCombination) {
  // The killed station left the session marked active: the administrator lets it go on.
  QString script = onTestClock() + startTesting(QStringLiteral("MATHPLAC.CPR")) + nameAndIdScreens(kLee) +
                   confirmIdentity() + QStringLiteral("wait DuplForm\n") + administratorCombination(stationCombination) +
                   QStringLiteral("wait TActiveNameForm\nclick btnOK\n") + nextPage() /* welcome */;
  if (!c.atTheLastTest) script += mathTest(answerItems({1, 2, 5}) + quitItemTest());
  return script + printedReportAndLetters(2) + administratorReleasesFinishPage(combination, true) +
         QStringLiteral("menu Exit1\nwait-exit\n");
}

TEST_P(KilledVisitTest, TheResumedVisitPostsEachTestOnceWithItsAnswersAndGivesNoneAgain) {
  const KillCase c = GetParam();
  const char* killedTest = c.atTheLastTest ? "EAD" : "ARD";
  const QString periodLog = periodFolder() + QStringLiteral("/ZOLTTSTM.DBF");
  const QString assessments = periodFolder() + QStringLiteral("/ASSEMAST.DBF");
  const QString dayLog = onC(QStringLiteral("ZOLTCPT/DATA/ZOLTTSTD.DBF"));
  const QString formatted = core::FormatSsn(kLee.id);

  QProcess first;
  start(first, firstVisit(c), QStringLiteral("first"));
  // Once the killed test is prepared (the tests before it sent in full), the
  // table the station is to wait at is held, as another program would hold it.
  std::unique_ptr<xbase::Table> held;
  const QString holdAt = c.point == KillPoint::WhileLogging ? periodLog : assessments;
  killWhen(first, [&] {
    if (!held && c.point != KillPoint::SavedFinished && holds(openCheckpoint("TEMPTEST.DBF"), killedTest))
      held = xbase::Table::open(holdAt.toStdString(), {xbase::ShareMode::Exclusive, xbase::AccessMode::ReadWrite});
    switch (c.point) {
      case KillPoint::SavedFinished:
        return scriptDone() && holds(openCheckpoint("TEMPTEST.DBF"), killedTest, true);
      case KillPoint::WhileLogging:
        // Appended to the day log, waiting for the period log.
        return held && holds(dayLog, killedTest);
      case KillPoint::LoggedNotMerged:
        // The checkpoint's test list is brought up to date last of the logging.
        return held && holds(openCheckpoint("ZOLTTSTL.DBF"), killedTest);
    }
    return false;
  });
  if (HasFatalFailure()) return;
  held.reset();
  // The kill came where it was meant to.
  EXPECT_EQ(holds(dayLog, killedTest), c.point != KillPoint::SavedFinished);
  EXPECT_EQ(holds(periodLog, killedTest), c.point == KillPoint::LoggedNotMerged);
  EXPECT_TRUE(of(assessments, "SSN", formatted, killedTest).empty());

  QProcess resumed;
  start(resumed, resumedVisit(c, combination(), stationCombination()), QStringLiteral("resumed"));
  ASSERT_TRUE(resumed.waitForFinished(180000)) << log().toStdString();
  EXPECT_EQ(resumed.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(resumed.exitCode(), 0) << log().toStdString();
  EXPECT_TRUE(scriptDone()) << log().toStdString();

  const struct {
    const char* code;
    std::string responses;  // as the examinee answered
    std::string letters;    // as the assessment keeps them
  } given[] = {{"ARD", "1", "A"}, {"EAD", "125", "ABE"}};
  for (const auto& test : given) {
    SCOPED_TRACE(test.code);
    const std::vector<Record> logged = of(periodLog, "SSN", kLee.id, test.code);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].at("RESPONSES"), test.responses);
    EXPECT_EQ(logged[0].at("TESTCOMPLT"), "T");
    EXPECT_EQ(of(dayLog, "SSN", kLee.id, test.code).size(), 1u);
    const std::vector<Record> assessed = of(assessments, "SSN", formatted, test.code);
    ASSERT_EQ(assessed.size(), 1u);
    EXPECT_EQ(assessed[0].at("RESPONSES"), test.letters);
  }
  EXPECT_FALSE(QDir(openSessionFolder(kLee.id)).exists());
  EXPECT_EQ(kills, 1);
}

INSTANTIATE_TEST_SUITE_P(
    E2e, KilledVisitTest,
    ::testing::Values(KillCase{"LastTestSavedFinished", true, KillPoint::SavedFinished},
                      KillCase{"FirstTestSavedFinished", false, KillPoint::SavedFinished},
                      KillCase{"LastTestWhileLogging", true, KillPoint::WhileLogging},
                      KillCase{"FirstTestWhileLogging", false, KillPoint::WhileLogging},
                      KillCase{"LastTestLoggedNotMerged", true, KillPoint::LoggedNotMerged},
                      KillCase{"FirstTestLoggedNotMerged", false, KillPoint::LoggedNotMerged}),
    [](const ::testing::TestParamInfo<KillCase>& kill) { return kill.param.name; });

}  // namespace
}  // namespace e2e
