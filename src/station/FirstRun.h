#pragma once
// What the station tells someone starting it for the first time, before and
// instead of its windows: its command-line forms (--help), that there is no
// display to show it on, and where it looked for a college that is not there.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {
class HostConfig;
}  // namespace platform

namespace station {

// The answer to a command line that does not start the station: the text for
// standard output (help) or standard error, and the program's exit code.
struct StartRefusal {
  int exitCode = 0;
  QString text;
  bool isHelp = false;
};

// Looks at the command line (without the program name) and the environment
// before Qt opens a display. Nothing when the station is to start.
std::optional<StartRefusal> refuseBeforeStart(const QStringList& parameters,
                                              const QProcessEnvironment& environment);

// Nothing when the program folder exeDir (a drive text) holds a college's
// setup; otherwise the message that names the host folder it stands for and
// how to write the demo college there.
std::optional<QString> missingCollegeMessage(const QString& exeDir, const platform::HostConfig& config);

}  // namespace station
