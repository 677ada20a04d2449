// The robot's program, run as the demo runs it: the station started the way
// qex starts it, the script and the log named on the robot's command line and
// the station's parameters after "--".

#include <QFile>
#include <QProcess>

#include "StationProcess.h"
#include "VisitFixture.h"

namespace e2e {
namespace {

struct ProgramCase {
  const char* name;
  QStringList arguments;  // "SCRIPT" and "LOG" stand for the fixture's files
  QString script;
  QString hostSettings;  // lines added to the fixture's host.conf
  int exitCode;
  QString standardError;  // a part of it
  QString log;            // a part of the log file
};

class RobotProgramTest : public VisitFixture, public ::testing::WithParamInterface<ProgramCase> {
 protected:
  struct Ended {
    int exitCode = -1;
    QString standardError;
    QString log;
  };

  // Runs bin/qex-robot on the fixture's demo college, with nothing of the
  // user's own host settings, runtime folder or display.
  Ended run(const ProgramCase& c) {
    writeFile(scriptPath(), c.script);
    QProcessEnvironment environment = StationProcessEnvironment(QDir(root.path()), hostSettings(), c.hostSettings);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QStringList arguments = c.arguments;
    arguments.replaceInStrings(QStringLiteral("SCRIPT"), scriptPath());
    arguments.replaceInStrings(QStringLiteral("LOG"), logPath());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QEX_BINARY_DIR "/bin/qex-robot"), arguments);
    Ended ended;
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit) {
      ADD_FAILURE() << "qex-robot did not end by itself: " << program.errorString().toStdString();
      program.kill();
      program.waitForFinished();
      return ended;
    }
    ended.exitCode = program.exitCode();
    ended.standardError = QString::fromLocal8Bit(program.readAllStandardError());
    QFile log(logPath());
    if (log.open(QIODevice::ReadOnly)) ended.log = QString::fromUtf8(log.readAll());
    return ended;
  }

  QString scriptPath() const { return root.filePath(QStringLiteral("visit.robot")); }
  QString logPath() const { return root.filePath(QStringLiteral("robot.log")); }

  static void writeFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
  }
};

TEST_P(RobotProgramTest, EndsAsTheScriptAndTheStationSay) {
  const Ended ended = run(GetParam());
  EXPECT_EQ(ended.exitCode, GetParam().exitCode) << ended.standardError.toStdString();
  EXPECT_TRUE(ended.standardError.contains(GetParam().standardError)) << ended.standardError.toStdString();
  EXPECT_TRUE(ended.log.contains(GetParam().log)) << ended.log.toStdString();
}

// The administrator's start opens the main window without a login, so a
// script that begins there shows that the station parameters arrived.
const QString kStartTestingAndExit = QStringLiteral(
    "wait TMainForm\n"
    "menu StartTesting1\n"
    "wait TStartTestForm\n"
    "click btnCancel\n"
    "wait TMainForm\n"
    "menu Exit1\n"
    "wait-exit\n");

const QStringList kAdministratorParameters{QStringLiteral("--"), QStringLiteral("TRUE"), QStringLiteral("FALSE"),
                                           QStringLiteral("TRUE")};

INSTANTIATE_TEST_SUITE_P(
    E2e, RobotProgramTest,
    ::testing::Values(
        ProgramCase{"AScriptPlayedToTheEnd",
                    QStringList{"--script", "SCRIPT", "--log", "LOG"} + kAdministratorParameters,
                    kStartTestingAndExit, {}, 0, {},
                    "robot: line 6: menu Exit1\nrobot: program ended\nrobot: script finished\n"},
        // Without the administrator's parameters the station asks for a login first.
        ProgramCase{"AFailedStep",
                    {"--script", "SCRIPT"},
                    QStringLiteral("timeout 2\nwait TMainForm\n"), {}, 3,
                    "robot: FAILED at line 2: wait TMainForm", {}},
        ProgramCase{"AWrongCommandLine",
                    QStringList{"--log", "LOG"} + kAdministratorParameters,
                    kStartTestingAndExit, {}, 2,
                    "qex-robot: no --script given\nusage: qex-robot --script FILE", {}},
        // The host settings are read before the robot starts, so their exit code stands.
        ProgramCase{"UnreadableHostSettings",
                    QStringList{"--script", "SCRIPT"} + kAdministratorParameters,
                    kStartTestingAndExit, "not a setting\n", 2,
                    "qex: host settings: host.conf: \"not a setting\" is not a KEY=value line", {}}),
    [](const ::testing::TestParamInfo<ProgramCase>& programCase) { return programCase.param.name; });

}  // namespace
}  // namespace e2e
