#pragma once
// Names of the examinee archives: "DAT" or "BAK" and a five-digit number,
// the first free one in the folder they go to; moving an archive copies it
// and deletes the original only once the copy is complete.

#include <QString>
#include <QStringList>

namespace remote {

inline constexpr const char* kDataPrefix = "DAT";
inline constexpr const char* kBackupPrefix = "BAK";

// prefix + StrZero(i, 5) + ".zip" for the first i from 1 that no name of
// taken has (any case).
QString FirstFreeArchiveName(const QStringList& taken, const QString& prefix);

// The same for a host folder's files.
QString FirstFreeArchiveNameIn(const QString& hostFolder, const QString& prefix);

// Whether a file name is prefix + digits + ".zip" (any case).
bool IsArchiveName(const QString& fileName, const QString& prefix);

// The archives of a host folder named with the prefix, sorted by name.
QStringList ArchivesIn(const QString& hostFolder, const QString& prefix);

// Copies the archive into hostFolder under the first free name with the
// prefix, then deletes the original once the copy is there in full. Answers
// the new path, or an empty text when the copy failed (the original stays).
QString MoveArchiveTo(const QString& archive, const QString& hostFolder, const QString& prefix);

// Copies the archive into hostFolder under the first free name with the
// prefix. Answers the new path, or an empty text when the copy failed.
QString CopyArchiveTo(const QString& archive, const QString& hostFolder, const QString& prefix);

}  // namespace remote
