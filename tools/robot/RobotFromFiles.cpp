// The robot program's way in: the script and the log files named on its
// command line.

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "robot/Robot.h"

namespace robot {

namespace {

void toStandardError(const QString& line) {
  std::fprintf(stderr, "%s\n", qPrintable(line));
  std::fflush(stderr);
}

[[noreturn]] void refuse(const QString& why) {
  toStandardError("robot: " + why);
  std::_Exit(Robot::kFailureExitCode);
}

}  // namespace

std::unique_ptr<Robot> Robot::startFromFiles(const QString& scriptPath, const QString& logPath) {
  QFile file(scriptPath);
  if (!file.open(QIODevice::ReadOnly)) refuse(QStringLiteral("cannot read the script %1: %2").arg(scriptPath, file.errorString()));
  const ParsedScript parsed = parseScript(QString::fromUtf8(file.readAll()));
  if (parsed.error) refuse(scriptPath + " " + parsed.error->toString());

  Options options;
  options.onFailure = OnFailure::ExitProgram;
  if (!logPath.isEmpty()) {
    auto logFile = std::make_shared<QFile>(logPath);
    if (!logFile->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
      refuse(QStringLiteral("cannot write the log %1: %2").arg(logPath, logFile->errorString()));
    }
    options.log = [logFile](const QString& line) {
      logFile->write(line.toUtf8() + '\n');
      logFile->flush();
    };
    // A failure is told where the person or test running the program looks too.
    options.report = [log = options.log](const QString& line) {
      log(line);
      toStandardError(line);
    };
  }

  auto robot = std::make_unique<Robot>(parsed.script, std::move(options));
  robot->log(QStringLiteral("script %1, %2 steps").arg(scriptPath).arg(parsed.script.steps.size()));
  robot->start();
  return robot;
}

}  // namespace robot
