/*
 * Carries out the station's file and folder operations on drive texts: each call turns its drive
 * text into a host path with hostPath, then works on the host file system through POSIX calls or
 * Qt's file classes. Failures are raised through fail, whose message quotes the drive text the
 * caller gave rather than the host path, and an errno maps to NotFound for ENOENT and to Io
 * otherwise. The existence questions go through askQuietly, so a drive without its disc answers
 * false there, while the other operations let NoDisc reach the caller.
 */
#include "platform/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "platform/FileMask.h"
#include "platform/HostFolderEntries.h"

namespace platform {

namespace {

[[noreturn]] void fail(FileErrorKind kind, const QString& driveText, const QString& reason) {
  throw FileError(kind, QStringLiteral("\"%1\": %2").arg(driveText, reason));
}

[[noreturn]] void failWithErrno(const QString& driveText, int error) {
  fail(error == ENOENT ? FileErrorKind::NotFound : FileErrorKind::Io, driveText,
       QString::fromLocal8Bit(std::strerror(error)));
}

// lstat does not follow symbolic links, so a dangling link still counts as an existing entry and
// blocks a FailIfExists copy or a move onto it.
bool hostEntryExists(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool isHostFolder(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

void setHostFileTime(const QString& path, const QString& driveText, const QDateTime& time) {
  const qint64 msecs = time.toMSecsSinceEpoch();
  struct timespec times[2] {};
  // UTIME_OMIT leaves the access time as it is; only the modification time in times[1] is set.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = msecs / 1000;
  times[1].tv_nsec = (msecs % 1000) * 1000000;
  // Division and remainder truncate toward zero, so times before the epoch must borrow a second:
  // -1500 ms gives -1 s and -500000000 ns, corrected to -2 s and 500000000 ns.
  if (times[1].tv_nsec < 0) {
    times[1].tv_sec -= 1;
    times[1].tv_nsec += 1000000000;
  }
  if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0) {
    failWithErrno(driveText, errno);
  }
}

template <typename Question>
bool askQuietly(const QString& driveText, Question question) {
  // Only NoDisc is turned into false; any other FileError from hostPath still reaches the caller.
  try {
    return question(hostPath(driveText));
  } catch (const FileError& error) {
    if (error.kind() == FileErrorKind::NoDisc) return false;
    throw;
  }
}

}  // namespace

QStringList listEntries(const QString& folderAndMask, EntryFilter filter) {
  // The mask follows the last separator of either kind; with none, a drive prefix such as
  // "C:*.TXT" splits into "C:" and "*.TXT", and a bare mask is looked up in ".".
  const qsizetype separator =
      std::max(folderAndMask.lastIndexOf(u'\\'), folderAndMask.lastIndexOf(u'/'));
  QString folder;
  QString mask;
  if (separator >= 0) {
    folder = folderAndMask.left(separator + 1);
    mask = folderAndMask.mid(separator + 1);
  } else if (folderAndMask.size() >= 2 && folderAndMask[1] == u':') {
    folder = folderAndMask.left(2);
    mask = folderAndMask.mid(2);
  } else {
    folder = QStringLiteral(".");
    mask = folderAndMask;
  }

  const FileMask fileMask(mask);
  QStringList names;
  for (const HostFolderEntry& entry : readHostFolder(hostPath(folder))) {
    // For Files, (false == isFolder) keeps only entries that are not folders; for Folders, only
    // folders.
    const bool wanted = filter == EntryFilter::All || (filter == EntryFilter::Folders) == entry.isFolder;
    if (wanted && fileMask.matches(entry.name)) names.append(entry.name);
  }
  // Names equal without regard to case are ordered by their exact code units, so the order is
  // fixed, e.g. "README" before "ReadMe" before "readme".
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
  });
  return names;
}

bool exists(const QString& driveText) {
  return askQuietly(driveText, [](const QString& path) { return QFileInfo::exists(path); });
}

bool fileExists(const QString& driveText) {
  return askQuietly(driveText, [](const QString& path) { return QFileInfo(path).isFile(); });
}

bool folderExists(const QString& driveText) {
  return askQuietly(driveText, [](const QString& path) { return QFileInfo(path).isDir(); });
}

void copyFile(const QString& from, const QString& to, CopyMode mode) {
  const QString source = hostPath(from);
  const QString target = hostPath(to);
  const QFileInfo sourceInfo(source);
  if (!sourceInfo.exists()) fail(FileErrorKind::NotFound, from, QStringLiteral("no such file"));
  if (sourceInfo.isDir()) fail(FileErrorKind::Io, from, QStringLiteral("is a folder, not a file"));
  if (mode == CopyMode::FailIfExists && hostEntryExists(target)) {
    fail(FileErrorKind::AlreadyExists, to, QStringLiteral("the file already exists"));
  }
  QFile input(source);
  if (!input.open(QIODevice::ReadOnly)) fail(FileErrorKind::Io, from, input.errorString());

  QSaveFile output(target);
  if (!output.open(QIODevice::WriteOnly)) fail(FileErrorKind::Io, to, output.errorString());
  constexpr qint64 kChunk = 1 << 20;
  while (!input.atEnd()) {
    const QByteArray chunk = input.read(kChunk);
    // An empty read with no error is just the end of the file; cancelWriting discards the
    // temporary copy so the target stays as it was.
    if (chunk.isEmpty() && input.error() != QFileDevice::NoError) {
      output.cancelWriting();
      fail(FileErrorKind::Io, from, input.errorString());
    }
    if (output.write(chunk) != chunk.size()) {
      output.cancelWriting();
      fail(FileErrorKind::Io, to, output.errorString());
    }
  }
  if (!output.commit()) fail(FileErrorKind::Io, to, output.errorString());
  // Permissions and time are applied after commit because the renamed file is the one that must
  // carry them; a failing setHostFileTime throws although the new contents are already in place.
  QFile::setPermissions(target, sourceInfo.permissions());
  setHostFileTime(target, to, sourceInfo.lastModified());
}

void moveEntry(const QString& from, const QString& to) {
  const QString source = hostPath(from);
  const QString target = hostPath(to);
  if (!hostEntryExists(source)) fail(FileErrorKind::NotFound, from, QStringLiteral("no such file or folder"));
  if (hostEntryExists(target)) fail(FileErrorKind::AlreadyExists, to, QStringLiteral("the target already exists"));
  QFile file(source);
  if (!file.rename(target)) fail(FileErrorKind::Io, from, file.errorString());
}

bool deleteFile(const QString& driveText) {
  const QString path = hostPath(driveText);
  if (!hostEntryExists(path)) return false;
  // A symbolic link, even one to a folder, passes this check, and unlink removes only the link.
  if (isHostFolder(path)) fail(FileErrorKind::Io, driveText, QStringLiteral("is a folder, not a file"));
  if (::unlink(QFile::encodeName(path).constData()) != 0) failWithErrno(driveText, errno);
  return true;
}

bool removeFolder(const QString& driveText) {
  const QString path = hostPath(driveText);
  if (!hostEntryExists(path)) return false;
  // rmdir fails with ENOTEMPTY for a folder with contents and with ENOTDIR for a file; both are
  // reported as Io.
  if (::rmdir(QFile::encodeName(path).constData()) != 0) failWithErrno(driveText, errno);
  return true;
}

bool deleteTree(const QString& driveText) {
  const QString path = hostPath(driveText);
  if (!hostEntryExists(path)) return false;
  // A symbolic link to a folder is refused here rather than followed.
  if (!isHostFolder(path)) fail(FileErrorKind::Io, driveText, QStringLiteral("is not a folder"));
  if (!QDir(path).removeRecursively()) {
    fail(FileErrorKind::Io, driveText, QStringLiteral("some of its contents could not be removed"));
  }
  return true;
}

bool makeFolder(const QString& driveText) {
  const QString path = hostPath(driveText);
  // mkdir either creates the folder or fails, so of several callers racing for one name exactly
  // one gets true; EEXIST also answers false when a file holds that name.
  if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0) return true;
  if (errno == EEXIST) return false;
  failWithErrno(driveText, errno);
}

void makeFolders(const QString& driveText) {
  const QString path = hostPath(driveText);
  if (!QDir().mkpath(path)) fail(FileErrorKind::Io, driveText, QStringLiteral("the folder could not be created"));
}

QDateTime fileTime(const QString& driveText) {
  const QFileInfo info(hostPath(driveText));
  if (!info.exists()) fail(FileErrorKind::NotFound, driveText, QStringLiteral("no such file or folder"));
  return info.lastModified();
}

void setFileTime(const QString& driveText, const QDateTime& time) {
  setHostFileTime(hostPath(driveText), driveText, time);
}

}  // namespace platform
