/*
 * Starts a program file named by its drive text, in its own folder with this process's output
 * channels and no input, and waits for it to end. Without an application object it blocks in
 * waitForFinished. Otherwise it runs a local event loop that quits on the process's finished
 * signal, while a single-shot Timer on the platform clock asks patience.keepWaiting every limitMs
 * and kills the program when the answer is false. The result gives the exit code and says whether
 * the program crashed or was stopped here.
 */
#include "platform/RunProgram.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "platform/Timer.h"

namespace platform {

ProgramExit runAndWait(const QString& program, const QStringList& arguments, const ProgramPatience& patience,
                       const HostConfig& config) {
  const QFileInfo file(hostPath(program, config));
  if (!file.isFile()) {
    throw FileError(FileErrorKind::NotFound, QStringLiteral("\"%1\": no such program").arg(program));
  }

  QProcess process;
  process.setProgram(file.absoluteFilePath());
  process.setArguments(arguments);
  process.setWorkingDirectory(file.absolutePath());
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  // The program reads end-of-file at once instead of waiting on this process's input.
  process.setStandardInputFile(QProcess::nullDevice());
  process.start();
  // -1 waits without limit, either for the start or for a start failure.
  if (!process.waitForStarted(-1)) {
    throw FileError(FileErrorKind::Io,
                    QStringLiteral("\"%1\" could not be started: %2").arg(program, process.errorString()));
  }

  // Without an application there is no event loop to keep running: wait as
  // a plain call does (tools and tests that run no event loop).
  if (QCoreApplication::instance() == nullptr) {
    process.waitForFinished(-1);
    return {process.exitCode(), process.exitStatus() == QProcess::CrashExit};
  }

  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  bool stopped = false;
  Timer limit;
  limit.setSingleShot(true);
  // The timer can fall due after the program has ended but before finished quits the loop; nothing
  // is done then. With limitMs 5000 and keepWaiting answering true twice and then false, the
  // program is killed after about 15000 ms.
  QObject::connect(&limit, &Timer::timeout, &loop, [&] {
    if (process.state() == QProcess::NotRunning) return;
    if (patience.keepWaiting && patience.keepWaiting()) {
      limit.start(patience.limitMs);
      return;
    }
    stopped = true;
    process.kill();
  });
  // limitMs 0 leaves the timer unarmed, so the wait has no limit.
  if (patience.limitMs > 0) limit.start(patience.limitMs);
  // The loop ends only on finished, so it is entered only while the program still runs.
  if (process.state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);
  limit.stop();
  // Checked before the crash status because a killed program also ends in a crash exit.
  if (stopped) return {process.exitCode(), true, true};
  if (process.exitStatus() == QProcess::CrashExit) return {process.exitCode(), true};
  return {process.exitCode(), false};
}

}  // namespace platform
