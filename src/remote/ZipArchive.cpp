/*
 * Wraps libzip for the station's archives. Writing goes through rewrite: it builds the archive in
 * a temporary file beside the target, fills it with addEntry, and renames it over the target only
 * after zip_close succeeded. ExtractArchive opens the archive with openForReading and runs
 * checkNames over all entries first. It then extracts each entry through extractInto and readEntry
 * into a QTemporaryDir and moves the result with MoveFilesInto, so an entry that fails to extract
 * leaves the target folder untouched. Every failure comes back as an ArchiveStatus holding an
 * ArchiveFailure and libzip's text.
 */
#include "remote/ZipArchive.h"

#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace remote {
namespace {

// Each zip_fread asks for up to 64 KiB, and the buffer in readEntry is sized to match.
constexpr zip_uint64_t kReadChunk = 64 * 1024;

struct ZipCloser {
  // zip_discard closes without writing, so a handle dropped on an error path never changes the
  // archive file.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryHandle = std::unique_ptr<zip_file_t, EntryCloser>;

// Turns a bare error code from zip_open into text through a temporary zip_error_t, which is
// released before returning.
QString libraryText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

QString libraryText(zip_error_t* error) { return QString::fromLocal8Bit(zip_error_strerror(error)); }

// A missing or wrong password maps to WrongPassword. CRC, inconsistency, unsupported method or
// encryption, zlib, end-of-file and read errors map to Damaged. Every other code counts as
// CannotOpen.
ArchiveFailure failureOf(int code) {
  switch (code) {
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
      return ArchiveFailure::WrongPassword;
    case ZIP_ER_CRC:
    case ZIP_ER_INCONS:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_ZLIB:
    case ZIP_ER_EOF:
    case ZIP_ER_READ:
      return ArchiveFailure::Damaged;
    default:
      return ArchiveFailure::CannotOpen;
  }
}

ArchiveStatus openForReading(const QString& archive, ZipHandle& handle) {
  int code = 0;
  // ZIP_CHECKCONS makes libzip check the archive's consistency on open; any open failure is
  // reported as CannotOpen with libzip's text.
  zip_t* opened = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!opened) return ArchiveStatus::failed(ArchiveFailure::CannotOpen, libraryText(code));
  handle.reset(opened);
  return {};
}

bool isLink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  // The upper 16 bits of the external attributes hold the Unix file mode when the entry was made
  // on Unix. Entries from other systems, and entries whose attributes cannot be read, never count
  // as links.
  return system == ZIP_OPSYS_UNIX && S_ISLNK(static_cast<mode_t>(attributes >> 16));
}

// Every entry must be safe before any is read.
ArchiveStatus checkNames(zip_t* archive) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    // A missing name becomes an empty string, which IsSafeEntryName refuses.
    const QString name = raw ? QString::fromLatin1(raw) : QString();
    if (!IsSafeEntryName(name))
      return ArchiveStatus::failed(ArchiveFailure::UnsafeEntry, QStringLiteral("unsafe entry name \"%1\"").arg(name));
    if (isLink(archive, index))
      return ArchiveStatus::failed(ArchiveFailure::UnsafeEntry, QStringLiteral("entry \"%1\" is a link").arg(name));
  }
  return {};
}

// Reads one entry to its end, handing each chunk to sink; libzip checks the
// CRC once the last byte is read.
template <typename Sink>
ArchiveStatus readEntry(zip_t* archive, zip_uint64_t index, const QByteArray& password, Sink sink) {
  // An empty password opens the entry with no password passed to libzip.
  EntryHandle entry(zip_fopen_index_encrypted(archive, index, 0, password.isEmpty() ? nullptr : password.constData()));
  if (!entry) {
    zip_error_t* error = zip_get_error(archive);
    return ArchiveStatus::failed(failureOf(zip_error_code_zip(error)), libraryText(error));
  }
  QByteArray buffer(static_cast<qsizetype>(kReadChunk), Qt::Uninitialized);
  for (;;) {
    const zip_int64_t read = zip_fread(entry.get(), buffer.data(), kReadChunk);
    if (read < 0) {
      zip_error_t* error = zip_file_get_error(entry.get());
      return ArchiveStatus::failed(failureOf(zip_error_code_zip(error)), libraryText(error));
    }
    if (read == 0) break;
    // A false from sink ends the read at once as CannotWrite.
    if (!sink(buffer.constData(), static_cast<std::streamsize>(read)))
      return ArchiveStatus::failed(ArchiveFailure::CannotWrite, QStringLiteral("cannot write the extracted file"));
  }
  return {};
}

ArchiveStatus extractInto(zip_t* archive, zip_uint64_t index, const QString& name, const QString& folder,
                          const QByteArray& password) {
  QString relative = name;
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QString target = folder + QLatin1Char('/') + relative;
  // A name ending in "/" is a folder entry: the folder is made and nothing is read.
  if (relative.endsWith(QLatin1Char('/'))) {
    QDir().mkpath(target);
    return {};
  }
  QDir().mkpath(QFileInfo(target).path());
  std::ofstream out(std::filesystem::path(QFile::encodeName(target).toStdString()), std::ios::binary | std::ios::trunc);
  if (!out) return ArchiveStatus::failed(ArchiveFailure::CannotWrite, QStringLiteral("cannot create %1").arg(relative));
  ArchiveStatus status = readEntry(archive, index, password, [&out](const char* data, std::streamsize size) {
    out.write(data, size);
    return static_cast<bool>(out);
  });
  // Closing flushes the stream, so the state is checked again after close. A write error found
  // only here turns an ok read into CannotWrite.
  out.close();
  if (status.ok() && !out)
    status = ArchiveStatus::failed(ArchiveFailure::CannotWrite, QStringLiteral("cannot write %1").arg(relative));
  return status;
}

}  // namespace

// Walks staging recursively, recreates each folder below folder, and renames each file to the same
// relative path, e.g. staging/DATA/A.TXT becomes folder/DATA/A.TXT. The first error stops the walk
// and is returned as CannotWrite; files moved before it stay moved.
ArchiveStatus MoveFilesInto(const QString& staging, const QString& folder) {
  namespace fs = std::filesystem;
  const fs::path from(QFile::encodeName(staging).toStdString());
  const fs::path to(QFile::encodeName(folder).toStdString());
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(from, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::path target = to / fs::relative(it->path(), from, error);
    if (error) break;
    if (it->is_directory(error)) {
      fs::create_directories(target, error);
    } else {
      fs::create_directories(target.parent_path(), error);
      if (!error) fs::rename(it->path(), target, error);
    }
    if (error) break;
  }
  if (error)
    return ArchiveStatus::failed(ArchiveFailure::CannotWrite, QString::fromLocal8Bit(error.message().c_str()));
  return {};
}

namespace {

ArchiveStatus addEntry(zip_t* archive, const ArchiveFile& file, const QByteArray& password) {
  zip_source_t* source = zip_source_file(archive, QFile::encodeName(file.hostPath).constData(), 0, -1);
  if (!source) return ArchiveStatus::failed(ArchiveFailure::CannotOpen, libraryText(zip_get_error(archive)));
  const zip_int64_t index =
      zip_file_add(archive, file.entryName.toLatin1().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
  // zip_file_add did not take the source on failure, so it has to be freed here.
  if (index < 0) {
    zip_source_free(source);
    return ArchiveStatus::failed(ArchiveFailure::CannotWrite, libraryText(zip_get_error(archive)));
  }
  // Each entry gets traditional PKWARE encryption with the given password.
  if (zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, password.constData()) != 0)
    return ArchiveStatus::failed(ArchiveFailure::CannotWrite, libraryText(zip_get_error(archive)));
  return {};
}

// Builds the archive in a temporary file beside it and renames it into place.
template <typename Fill>
ArchiveStatus rewrite(const QString& archive, bool startFromExisting, Fill fill) {
  const QFileInfo info(archive);
  // The temporary file lies in the archive's own folder, named "." plus the file name plus
  // "-XXXXXX", so the final rename stays within one folder.
  QTemporaryFile temporary(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral("-XXXXXX"));
  if (!temporary.open()) return ArchiveStatus::failed(ArchiveFailure::CannotWrite, temporary.errorString());
  temporary.close();
  // To add to an archive, the empty temporary file is replaced by a copy of the existing archive,
  // which is then opened without truncation.
  if (startFromExisting) {
    QFile::remove(temporary.fileName());
    if (!QFile::copy(archive, temporary.fileName()))
      return ArchiveStatus::failed(ArchiveFailure::CannotOpen, QStringLiteral("cannot read %1").arg(archive));
  }
  int code = 0;
  ZipHandle handle(zip_open(QFile::encodeName(temporary.fileName()).constData(),
                            startFromExisting ? ZIP_CHECKCONS : (ZIP_CREATE | ZIP_TRUNCATE), &code));
  if (!handle) return ArchiveStatus::failed(ArchiveFailure::CannotOpen, libraryText(code));
  // When fill fails, the function returns: the handle is discarded and QTemporaryFile removes the
  // temporary file, so the archive stays as it was.
  if (ArchiveStatus status = fill(handle.get()); !status.ok()) return status;
  if (zip_close(handle.get()) != 0)
    return ArchiveStatus::failed(ArchiveFailure::CannotWrite, libraryText(zip_get_error(handle.get())));
  // A successful zip_close has already freed the archive, so the handle must not discard it again.
  handle.release();
  std::error_code error;
  std::filesystem::rename(QFile::encodeName(temporary.fileName()).toStdString(), QFile::encodeName(archive).toStdString(),
                          error);
  if (error) return ArchiveStatus::failed(ArchiveFailure::CannotWrite, QString::fromLocal8Bit(error.message().c_str()));
  // After the rename the temporary name no longer exists, so auto-removal is turned off.
  temporary.setAutoRemove(false);
  return {};
}

}  // namespace

// Example: "DATA/" is accepted, because the trailing "/" is dropped first. "a//b", "./x", "a\..\b"
// and "C:x" are refused.
bool IsSafeEntryName(const QString& name) {
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))) return false;
  if (name.contains(QLatin1Char(':')) || name.contains(QChar(0))) return false;
  QString path = name;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (path.endsWith(QLatin1Char('/'))) path.chop(1);
  for (const QString& part : path.split(QLatin1Char('/')))
    if (part.isEmpty() || part == u"." || part == u"..") return false;
  return true;
}

ArchiveStatus WriteArchive(const QString& archive, const QList<ArchiveFile>& files, const QByteArray& password) {
  // All entries go into a freshly truncated temporary file. The first failing entry stops the
  // write, and the old archive stays.
  return rewrite(archive, false, [&](zip_t* handle) {
    for (const ArchiveFile& file : files)
      if (ArchiveStatus status = addEntry(handle, file, password); !status.ok()) return status;
    return ArchiveStatus{};
  });
}

ArchiveStatus AddToArchive(const QString& archive, const ArchiveFile& file, const QByteArray& password) {
  return rewrite(archive, true, [&](zip_t* handle) { return addEntry(handle, file, password); });
}

ArchiveStatus VerifyArchive(const QString& archive, const QByteArray& password) {
  ZipHandle handle;
  if (ArchiveStatus status = openForReading(archive, handle); !status.ok()) return status;
  // Each entry is read to its end through a sink that discards the data, so libzip's password and
  // CRC checks run; the first failure is returned.
  const zip_int64_t count = zip_get_num_entries(handle.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    ArchiveStatus status =
        readEntry(handle.get(), static_cast<zip_uint64_t>(i), password, [](const char*, std::streamsize) { return true; });
    if (!status.ok()) return status;
  }
  return {};
}

QStringList ArchiveEntries(const QString& archive) {
  QStringList names;
  ZipHandle handle;
  // An archive that cannot be opened gives an empty list, the same as an empty archive.
  if (!openForReading(archive, handle).ok()) return names;
  const zip_int64_t count = zip_get_num_entries(handle.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i)
    names.append(QString::fromLatin1(zip_get_name(handle.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW)));
  return names;
}

ArchiveStatus ExtractArchive(const QString& archive, const QString& folder, const QByteArray& password) {
  ZipHandle handle;
  if (ArchiveStatus status = openForReading(archive, handle); !status.ok()) return status;
  if (ArchiveStatus status = checkNames(handle.get()); !status.ok()) return status;

  const QFileInfo target(folder);
  // The parent of folder is created first because the staging folder is made beside folder, so
  // MoveFilesInto renames within one parent.
  if (!QDir().mkpath(target.absolutePath()))
    return ArchiveStatus::failed(ArchiveFailure::CannotWrite, QStringLiteral("cannot create %1").arg(folder));
  // QTemporaryDir removes the staging folder and whatever was extracted into it when the function
  // returns, on every path.
  QTemporaryDir staging(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral("-extract-XXXXXX"));
  if (!staging.isValid()) return ArchiveStatus::failed(ArchiveFailure::CannotWrite, staging.errorString());

  const zip_int64_t count = zip_get_num_entries(handle.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const QString name = QString::fromLatin1(zip_get_name(handle.get(), index, ZIP_FL_ENC_RAW));
    if (ArchiveStatus status = extractInto(handle.get(), index, name, staging.path(), password); !status.ok())
      return status;
  }
  // folder itself is created only after every entry was extracted.
  if (!QDir().mkpath(target.absoluteFilePath()))
    return ArchiveStatus::failed(ArchiveFailure::CannotWrite, QStringLiteral("cannot create %1").arg(folder));
  return MoveFilesInto(staging.path(), target.absoluteFilePath());
}

ArchiveStatus ExtractEntry(const QString& archive, const QString& entryName, const QString& targetFile,
                           const QByteArray& password) {
  ZipHandle handle;
  if (ArchiveStatus status = openForReading(archive, handle); !status.ok()) return status;
  const zip_int64_t count = zip_get_num_entries(handle.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    QString name = QString::fromLatin1(zip_get_name(handle.get(), index, ZIP_FL_ENC_RAW));
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the last component of the stored name is compared, in any case, and the first matching
    // entry is used.
    if (name.section(QLatin1Char('/'), -1).compare(entryName, Qt::CaseInsensitive) != 0) continue;
    if (isLink(handle.get(), index))
      return ArchiveStatus::failed(ArchiveFailure::UnsafeEntry, QStringLiteral("entry \"%1\" is a link").arg(name));
    const QFileInfo target(targetFile);
    QDir().mkpath(target.absolutePath());
    QTemporaryDir staging(target.absolutePath() + QStringLiteral("/.extract-XXXXXX"));
    if (!staging.isValid()) return ArchiveStatus::failed(ArchiveFailure::CannotWrite, staging.errorString());
    // The entry is written under targetFile's own file name, so the stored name never becomes part
    // of the written path. No checkNames run is made here.
    if (ArchiveStatus status = extractInto(handle.get(), index, target.fileName(), staging.path(), password);
        !status.ok())
      return status;
    return MoveFilesInto(staging.path(), target.absolutePath());
  }
  // When no entry matches, the result is CannotOpen.
  return ArchiveStatus::failed(ArchiveFailure::CannotOpen, QStringLiteral("no entry %1").arg(entryName));
}

}  // namespace remote
