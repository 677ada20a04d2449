#include "platform/RunProgram.h"

#include <QFileInfo>
#include <QProcess>

#include "platform/DrivePath.h"
#include "platform/FileError.h"

namespace platform {

ProgramExit runAndWait(const QString& program, const QStringList& arguments, const HostConfig& config) {
  const QFileInfo file(hostPath(program, config));
  if (!file.isFile()) {
    throw FileError(FileErrorKind::NotFound, QStringLiteral("\"%1\": no such program").arg(program));
  }

  QProcess process;
  process.setProgram(file.absoluteFilePath());
  process.setArguments(arguments);
  process.setWorkingDirectory(file.absolutePath());
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(-1)) {
    throw FileError(FileErrorKind::Io,
                    QStringLiteral("\"%1\" could not be started: %2").arg(program, process.errorString()));
  }
  process.waitForFinished(-1);
  if (process.exitStatus() == QProcess::CrashExit) return {process.exitCode(), true};
  return {process.exitCode(), false};
}

}  // namespace platform
