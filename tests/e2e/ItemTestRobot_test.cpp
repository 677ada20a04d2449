// The item test of a fresh demo college driven by the robot as an examinee
// would: answering with the mouse and with the keyboard, going back, the
// answer list and its "Go to" box, and quitting; then the test record is read
// back as the scoring step will read it.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "core/SessionContext.h"
#include "core/SessionState.h"
#include "core/StationTables.h"
#include "delivery/ItemTest.h"
#include "democollege/DemoCollege.h"
#include "platform/HostConfig.h"
#include "platform/ProfileFile.h"
#include "platform/TestClock.h"
#include "robot/Robot.h"
#include "xbase/table.h"

namespace e2e {
namespace {

class ItemTestRobotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("c/ZOLTCPT"));
    // Maps the C drive variable to the temporary `c` folder, so that the `C:\QEX\` and
    // `C:\ZOLTCPT\` paths given to the state below land inside `root`.
    config = std::make_unique<platform::HostConfig>(
        platform::HostConfig::Values{{QStringLiteral("QEX_DRIVE_C"), root.filePath(QStringLiteral("c"))}},
        root.filePath(QStringLiteral("drives")));
    scope = std::make_unique<platform::ScopedHostConfig>(*config);
    democollege::WriteDemoCollege({root.filePath(QStringLiteral("c/QEX")), QStringLiteral("C:\\ZOLTCPT\\"),
                                   root.filePath(QStringLiteral("c/ZOLTCPT")), QDate(2026, 3, 10)});
    state.ExeDir = QStringLiteral("C:\\QEX\\");
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.StationDir = QStringLiteral("C:\\ZOLTCPT\\");
    // Must follow the three folder assignments. `PrepareStationTables` reads `DataDir` from what
    // it derives.
    state.deriveFolders();
    state.ExamineeSSN = QStringLiteral("123-45-6789");
    state.TestDate = QDate(2026, 3, 10);
    state.TestFile = QStringLiteral("AR40S01");
    state.TestCode = QStringLiteral("ARD");
    state.TestNumber = 1;
    state.TestTime = 45;
    state.TestLabel = QStringLiteral("Algebra Readiness");
    core::PrepareStationTables(state.DataDir, state.StationDir);
    // A test begun earlier: it resumes at item 1 without the tutorial.
    auto record = xbase::Table::open(stationFile(QStringLiteral("TEMPTEST.DBF")));
    record->append();
    record->setString("ID", "123-45-6789");
    record->setString("TESTCODE", "ARD");
    record->setInteger("TEST_NO", 1);
    record->setInteger("TESTLASTNO", 1);
    // `TESTTIME` is a fraction of a day: 45 / 1440 = 0.03125 for 45 minutes.
    record->setDouble("TESTTIME", 45.0 / 1440.0);
    record->post();
  }

  std::string stationFile(const QString& name) const {
    return root.filePath(QStringLiteral("c/ZOLTCPT/") + name).toStdString();
  }

  void setTestingOption(const QString& key, const QString& value) const {
    platform::ProfileFile(root.filePath(QStringLiteral("c/ZOLTCPT/ZOLTCPT.ini")))
        .writeString(QStringLiteral("Current Testing Options"), key, value);
  }

  // Gives the test with the robot playing the examinee.
  void play(const QString& script) {
    const robot::ParsedScript parsed = robot::parseScript(script);
    ASSERT_FALSE(parsed.error) << parsed.error->toString().toStdString();
    QStringList log;
    robot::Robot::Options options;
    // Log and report lines share one list, which the failure message below prints whole.
    options.log = [&log](const QString& line) { log.append(line); };
    options.report = [&log](const QString& line) { log.append(line); };
    options.clock = &clock;
    robot::Robot robot(parsed.script, options);
    // The robot is started before `RunItemTest` opens its forms, and is then run until its script
    // finishes or fails.
    robot.start();
    core::SessionContext session{state, {}};
    delivery::RunItemTest(session);
    const robot::RobotOutcome outcome = robot.runUntilDone();
    EXPECT_TRUE(outcome.finished && !outcome.failed)
        << "line " << outcome.line << ": " << outcome.failure.toStdString() << "\n"
        << log.join(QLatin1Char('\n')).toStdString();
  }

  struct Record {
    QString responses;
    int lastNumber;
    bool complete;
  };
  // Reads the first row only: the fixture appends exactly one.
  Record record() const {
    auto table = xbase::Table::open(stationFile(QStringLiteral("TEMPTEST.DBF")));
    table->first();
    // Trimmed because the stored `RESPONSES` text may carry trailing blanks beyond the answers
    // given.
    return {QString::fromStdString(table->getString("RESPONSES")).trimmed(),
            static_cast<int>(table->getInteger("TESTLASTNO")), table->getLogical("TESTCOMPLT")};
  }

  QTemporaryDir root;
  std::unique_ptr<platform::HostConfig> config;
  // Declared after `config`, so it is destroyed first and never outlives the `HostConfig` it
  // refers to.
  std::unique_ptr<platform::ScopedHostConfig> scope;
  platform::TestClock clock;
  // Built after `clock` and destroyed before it, so the clock it installs stays alive while
  // installed.
  platform::ScopedClock clockScope{clock};
  core::SessionState state;
};

TEST_F(ItemTestRobotTest, MouseAnswersGoesBackLooksAtTheListAndQuits) {
  play(QStringLiteral(R"(
    timeout 15
    wait MDTPViewForm
    expect-text lblPosition "1 of 40"
    click ImgResponse2
    click btnNext
    click btnNext
    click ImgResponse4
    click btnBack
    expect-text lblPosition "2 of 40"
    click btnList
    wait MDTPListForm
    expect-text lblItem1 "1.  Answered"
    expect-text lblItem2 "2."
    click btnReturn
    wait MDTPViewForm
    click btnQuit
    wait QuitTestForm
    click btnQuit
    advance 200
  )"));
  // The mouse script answers 2 on item 1, passes item 2 unanswered, answers 4 on item 3, then goes
  // back to item 2 before quitting. That gives "204" with a zero for the seen but unanswered item,
  // and a last number of 2.
  const Record saved = record();
  EXPECT_EQ(saved.responses, QStringLiteral("204"));
  EXPECT_EQ(saved.lastNumber, 2);
  EXPECT_TRUE(saved.complete);
}

TEST_F(ItemTestRobotTest, KeyboardAnswersUsesGoToAndQuits) {
  // Both options are written to the station's ini before `play`, so the item test starts with
  // these settings.
  setTestingOption(QStringLiteral("Mouse_Key"), QStringLiteral("0"));
  setTestingOption(QStringLiteral("CPT Buttons"), QStringLiteral("0"));
  play(QStringLiteral(R"(
    timeout 15
    wait MDTPViewForm
    key Return
    key Alt+N
    key Space
    key Space
    key Return
    key Alt+N
    expect-text lblPosition "3 of 40"
    key Alt+L
    wait MDTPListForm
    type edGoTo "1"
    key edGoTo Return
    wait MDTPViewForm
    expect-text lblPosition "1 of 40"
    key Alt+Q
    wait QuitTestForm
    key Q
    advance 200
  )"));
  // Return answers item 1 with 1, and two Spaces then Return answer item 2 with 3. Item 3 is only
  // seen, which gives "130". "Go to" 1 leaves the last number at 1.
  const Record saved = record();
  EXPECT_EQ(saved.responses, QStringLiteral("130"));
  EXPECT_EQ(saved.lastNumber, 1);
  EXPECT_TRUE(saved.complete);
}

}  // namespace
}  // namespace e2e
