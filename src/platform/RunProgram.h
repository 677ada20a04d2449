#pragma once
// Runs an outside program (the college's user exit, the suite's closing
// program) and waits until it ends. The arguments reach the program as they
// are: no shell reads them. The original started these programs minimised;
// here they simply get no window of ours.

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/HostConfig.h"

namespace platform {

struct ProgramExit {
  int exitCode = 0;
  bool crashed = false;  // ended by a signal; exitCode is then meaningless
  bool stopped = false;  // still running when the caller chose to go on: ended by us
};

// How long to wait for the program. After limitMs on the current platform
// clock (0: no limit) keepWaiting is asked: true waits another limitMs, false
// stops the program and returns.
struct ProgramPatience {
  int limitMs = 0;
  std::function<bool()> keepWaiting;
};

// program: drive text of the program file; it runs in its own folder, with
// this process's output channels and no input. Returns when the program ends;
// meanwhile the event loop runs (timers and painting, no user input), so the
// station stays responsive. Throws FileError: NotFound when there is no such
// file, Io when it cannot be started (not executable, no interpreter ...), and
// whatever hostPath throws for a drive text the host cannot map.
ProgramExit runAndWait(const QString& program, const QStringList& arguments, const ProgramPatience& patience = {},
                       const HostConfig& config = HostConfig::current());

}  // namespace platform
