// qex-robot: the station program with the robot playing the proctor and the
// examinee from a script, for the end-to-end tests and the headless demo.
// The shipped qex has no robot in it; this program is never installed on a
// testing-room station.
//
//   qex-robot --script FILE [--log FILE] [-- STATION PARAMETERS...]
//   qex-robot --help
//
// Exit code: the station's own; 3 when the script has a mistake, a step fails
// or the station ends before the script does; 2 for a wrong command line.

#include <QApplication>
#include <cstdio>
#include <memory>

#include "robot/ProgramArguments.h"
#include "robot/Robot.h"
#include "station/StationProgram.h"

int main(int argc, char** argv) {
  // Help needs no display: answered before Qt opens one.
  QStringList raw;
  for (int i = 1; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
  if (robot::parseProgramArguments(raw).arguments.help) {
    std::printf("%s\n", robot::kProgramUsage);
    return 0;
  }
  QApplication app(argc, argv);
  station::nameApplication();
  const robot::ParsedProgramArguments parsed = robot::parseProgramArguments(QApplication::arguments().mid(1));
  if (parsed.error) {
    std::fprintf(stderr, "qex-robot: %s\n%s\n", qPrintable(*parsed.error), robot::kProgramUsage);
    return 2;
  }
  const robot::ProgramArguments& arguments = parsed.arguments;
  // Declared before the station's main window, so it outlives it and sees
  // the program end.
  std::unique_ptr<robot::Robot> robot;
  return station::runStation(arguments.stationParameters, [&] {
    robot = robot::Robot::startFromFiles(arguments.scriptPath, arguments.logPath);
  });
}
