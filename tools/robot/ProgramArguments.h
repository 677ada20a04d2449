#pragma once
// The robot program's command line:
//   qex-robot --script FILE [--log FILE] [-- STATION PARAMETERS...]
// Everything after "--" goes to the station as it is, so a station parameter
// never passes for one of the robot's options.

#include <QString>
#include <QStringList>
#include <optional>

namespace robot {

inline constexpr const char* kProgramUsage = "usage: qex-robot --script FILE [--log FILE] [-- STATION PARAMETERS...]";

struct ProgramArguments {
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
