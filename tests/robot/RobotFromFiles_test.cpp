// The robot program's way in: a script file and a log file. A failure there
// ends the process, so those cases run as death tests.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "SampleScreens.h"
#include "robot/Robot.h"

namespace robot {
namespace {

using testing::TSampleForm;

// Each test gets a fresh temporary folder for its script and log, and the folder goes away with
// the fixture.
class RobotFromFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The threadsafe style re-runs the test binary for each death test instead of forking the
    // running one, which matters once the Qt application has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Without a valid folder, every script and log path below would point nowhere.
    ASSERT_TRUE(m_dir.isValid());
  }

  // The QFile closes when it leaves scope, so the text is on disk before the robot reads the
  // script.
  void writeScript(const QByteArray& text) {
    QFile file(scriptPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QString scriptPath() const { return m_dir.filePath("visit.robot"); }

  QString logPath() const { return m_dir.filePath("robot.log"); }

 private:
  QTemporaryDir m_dir;
};

// The robot is started before exec(), so it works inside the dialog's event loop, and
// runUntilDone() only collects the result afterwards. Each logged line is "robot: line N: "
// followed by the step as written.
TEST_F(RobotFromFilesTest, RunsTheScriptAndLogsEachStepToTheLogFile) {
  writeScript("wait SampleForm\ntype edUserName \"QX\"\nclick btnOK\n");
  TSampleForm form;
  auto robot = Robot::startFromFiles(scriptPath(), logPath());
  ASSERT_TRUE(robot);
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_FALSE(robot->runUntilDone().failed);
  EXPECT_EQ(form.edUserName->text(), "QX");

  QFile log(logPath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains("robot: line 1: wait SampleForm\n")) << qPrintable(text);
  EXPECT_TRUE(text.contains("robot: line 2: type edUserName \"QX\"\n")) << qPrintable(text);
  EXPECT_TRUE(text.contains("robot: line 3: click btnOK\n")) << qPrintable(text);
  EXPECT_TRUE(text.endsWith("robot: script finished\n")) << qPrintable(text);
}

// The parse mistake ends the process inside startFromFiles, before any window exists; the empty
// log path means no log file is needed.
TEST_F(RobotFromFilesTest, AScriptWithAMistakeEndsTheProgramWithItsLine) {
  writeScript("wait TPasswordForm\nclik btnOK\n");
  EXPECT_EXIT(Robot::startFromFiles(scriptPath(), QString()), ::testing::ExitedWithCode(Robot::kFailureExitCode),
              "visit.robot line 2: unknown command \"clik\"");
}

TEST_F(RobotFromFilesTest, AMissingScriptEndsTheProgram) {
  EXPECT_EXIT(Robot::startFromFiles(QStringLiteral("/nonexistent/visit.robot"), QString()), ::testing::ExitedWithCode(Robot::kFailureExitCode),
              "cannot read the script /nonexistent/visit.robot");
}

TEST_F(RobotFromFilesTest, ALogThatCannotBeWrittenEndsTheProgram) {
  writeScript("wait SampleForm\n");
  EXPECT_EXIT(Robot::startFromFiles(scriptPath(), QStringLiteral("/nonexistent/robot.log")),
              ::testing::ExitedWithCode(Robot::kFailureExitCode), "cannot write the log /nonexistent/robot.log");
}

// The 0.1 s timeout keeps the child short, and the expected standard error carries the failed
// line, the reason and the current window.
TEST_F(RobotFromFilesTest, AFailedStepEndsTheProgramAndTellsStandardErrorToo) {
  writeScript("timeout 0.1\nwait TNameForm\n");
  // The death test's child makes its own temporary folder: the log goes
  // where both processes find it.
  const QString sharedLog = QStringLiteral(QEX_BINARY_DIR "/robot-failure-test.log");
  // Removing a log left by an earlier run makes the read below see only this run's output.
  QFile::remove(sharedLog);
  EXPECT_EXIT(
      {
        TSampleForm form;
        auto robot = Robot::startFromFiles(scriptPath(), sharedLog);
        form.exec();
      },
      ::testing::ExitedWithCode(Robot::kFailureExitCode),
      "robot: FAILED at line 2: wait TNameForm\nrobot:   timed out after 0.1 s waiting for window TNameForm in "
      "front\nrobot:   current window: robot::testing::TSampleForm SampleForm");
  QFile log(sharedLog);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("robot: FAILED at line 2: wait TNameForm"));
  log.remove();
}

TEST_F(RobotFromFilesTest, TheProgramEndingBeforeTheScriptIsAFailure) {
  writeScript("click btnOK\nwait TNameForm\n");
  EXPECT_EXIT(
      {
        TSampleForm form;
        form.onOK = [] { QCoreApplication::quit(); };
        auto robot = Robot::startFromFiles(scriptPath(), QString());
        form.show();
        QCoreApplication::exec();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(Robot::kFailureExitCode),
      "FAILED at line 2: wait TNameForm\nrobot:   the program ended before this step");
}

TEST_F(RobotFromFilesTest, AProgramThatEndsWithoutItsEventLoopFailsTheScriptToo) {
  writeScript("wait TPasswordForm\n");
  EXPECT_EXIT(
      {
        Robot::startFromFiles(scriptPath(), QString()).reset();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(Robot::kFailureExitCode),
      "FAILED at line 1: wait TPasswordForm\nrobot:   the program ended before this step");
}

// Because the script ends with wait-exit, the program ending is the expected last step, and the
// child's exit code comes from the robot's outcome.
TEST_F(RobotFromFilesTest, WaitExitEndsTheScriptWhenTheProgramEnds) {
  writeScript("click btnOK\nwait-exit\n");
  EXPECT_EXIT(
      {
        TSampleForm form;
        form.onOK = [] { QCoreApplication::quit(); };
        auto robot = Robot::startFromFiles(scriptPath(), QString());
        form.show();
        QCoreApplication::exec();
        std::_Exit(robot->outcome().failed ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "robot: program ended\nrobot: script finished");
}

}  // namespace
}  // namespace robot
