#pragma once
// Password-protected zip archives as the college's programs read and write
// them: traditional PKWARE encryption, file names without folders for the
// examinee archives, folders allowed in setup archives.
//
// Reading is all or nothing: every entry name is checked before anything is
// written (an absolute name, a drive, a ".." that climbs, or a link refuses
// the whole archive), and every entry is read to its end (password and CRC
// checked) into a staging folder before the first file reaches its target.
// All paths here are host paths.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace remote {

enum class ArchiveFailure {
  None,
  CannotOpen,     // missing, not a zip archive, unreadable
  UnsafeEntry,    // absolute name, drive, "..", link
  WrongPassword,
  Damaged,        // CRC or data error
  CannotWrite,    // the target or the archive could not be written
};

struct ArchiveStatus {
  ArchiveFailure failure = ArchiveFailure::None;
  QString message;  // the archive library's words, or ours; never the password
  bool ok() const { return failure == ArchiveFailure::None; }
  static ArchiveStatus failed(ArchiveFailure failure, const QString& message) { return {failure, message}; }
};

struct ArchiveFile {
  QString hostPath;   // the file to store
  QString entryName;  // its name in the archive
};

// Writes a new archive (an existing one is replaced only once the new one is
// complete), every entry encrypted with the password.
ArchiveStatus WriteArchive(const QString& archive, const QList<ArchiveFile>& files, const QByteArray& password);

// Adds (or replaces) one entry of an existing archive, encrypted with the password.
ArchiveStatus AddToArchive(const QString& archive, const ArchiveFile& file, const QByteArray& password);

// Opens the archive and reads every entry to its end: the password and the
// CRC of each entry are checked; nothing is written.
ArchiveStatus VerifyArchive(const QString& archive, const QByteArray& password);

// The entry names, as stored.
QStringList ArchiveEntries(const QString& archive);

// Extracts every entry below folder (created when missing). Nothing is
// written when an entry name is unsafe; on a wrong password or a damaged
// entry, what was extracted is removed again and folder holds only what it
// held before. Existing files of the same names are replaced.
ArchiveStatus ExtractArchive(const QString& archive, const QString& folder, const QByteArray& password);

// Extracts the one entry whose name (without folders) matches entryName in
// any case into targetFile.
ArchiveStatus ExtractEntry(const QString& archive, const QString& entryName, const QString& targetFile,
                           const QByteArray& password);

// Moves every file below staging to the same place below folder, replacing
// files of the same names (a rename each: the files are complete when moved).
ArchiveStatus MoveFilesInto(const QString& staging, const QString& folder);

// Whether an entry name stays inside the folder it is extracted to: relative,
// no drive, no "..", no empty or "." component except a trailing "/" of a
// folder entry. "\" counts as a separator too.
bool IsSafeEntryName(const QString& name);

}  // namespace remote
