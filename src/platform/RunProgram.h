#pragma once
// Runs an outside program (the college's user exit, the suite's closing
// program) and waits until it ends. The arguments reach the program as they
// are: no shell reads them. The original started these programs minimised;
// here they simply get no window of ours.

#include <QString>
#include <QStringList>

#include "platform/HostConfig.h"

namespace platform {

struct ProgramExit {
  int exitCode = 0;
  bool crashed = false;  // ended by a signal; exitCode is then meaningless
};

// program: drive text of the program file; it runs in its own folder, with
// this process's output channels and no input. Blocks until the program ends.
// Throws FileError: NotFound when there is no such file, Io when it cannot be
// started (not executable, no interpreter ...).
ProgramExit runAndWait(const QString& program, const QStringList& arguments,
                       const HostConfig& config = HostConfig::current());

}  // namespace platform
