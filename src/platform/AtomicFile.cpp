/*
 * Replaces a file in one step through a temporary sibling. The bytes go to a hidden temporary file
 * in the target's folder, are flushed and fsynced, and are then renamed over the target, and the
 * folder is synced so that the rename survives a crash. Any failure up to and including the rename
 * throws AtomicFileError through fail, and QTemporaryFile then deletes the temporary.
 */
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

[[noreturn]] void fail(const QString& path, const QString& reason) {
  throw AtomicFileError(QStringLiteral("Unable to write %1: %2").arg(path, reason).toStdString());
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Makes the rename itself durable.
void syncFolder(const QString& folder) {
  const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  // A folder that cannot be opened is ignored, since the file is already in place by then.
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

void replaceFileContents(const QString& hostPath, const QByteArray& bytes) {
  const QFileInfo info(hostPath);
  // The same folder keeps the rename on one file system; the leading dot hides the temporary from
  // plain listings.
  QTemporaryFile temporary(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
  if (!temporary.open()) fail(hostPath, temporary.errorString());
  temporary.setPermissions(info.exists() ? info.permissions()
                                         : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  if (temporary.write(bytes) != bytes.size() || !temporary.flush()) fail(hostPath, temporary.errorString());
  if (::fsync(temporary.handle()) != 0) fail(hostPath, systemError());
  temporary.close();
  if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(hostPath).constData()) != 0)
    fail(hostPath, systemError());
  // After the rename the temporary's name is gone, so auto-removal is switched off and the
  // destructor leaves the renamed file alone.
  temporary.setAutoRemove(false);
  syncFolder(info.absolutePath());
}

}  // namespace platform
