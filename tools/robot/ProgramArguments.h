#pragma once
// The robot program's command line:
//   qex-robot --script FILE [--log FILE] [-- STATION PARAMETERS...]
// Everything after "--" goes to the station as it is, so a station parameter
// never passes for one of the robot's options.

#include <QString>
#include <QStringList>
#include <optional>

namespace robot {

inline constexpr const char* kProgramUsage =
    "usage: qex-robot --script FILE [--log FILE] [-- STATION PARAMETERS...]\n"
    "       qex-robot --help\n"
    "The station with the robot playing proctor and examinee from the script\n"
    "(docs/robot.md); without a display run it with QT_QPA_PLATFORM=offscreen.\n"
    "Exit code: the station's own, 3 when the script fails, 2 for a wrong command line.";

struct ProgramArguments {
  bool help = false;  // --help: print the usage and run nothing
  QString scriptPath;
  QString logPath;  // empty: standard error
  QStringList stationParameters;
};

struct ParsedProgramArguments {
  ProgramArguments arguments;
  std::optional<QString> error;  // what is wrong with the command line
};

// arguments: the command line without the program name.
ParsedProgramArguments parseProgramArguments(const QStringList& arguments);

}  // namespace robot
