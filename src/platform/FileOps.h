#pragma once
// The file and folder operations the station uses, all taking drive texts
// (see DrivePath.h). Failures throw FileError with a message that names the
// drive text; questions ("does it exist?") answer false for a drive without
// its disc instead of throwing.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform {

enum class EntryFilter { All, Files, Folders };

// Names (no folder) of the entries of a folder that match a mask, e.g.
// "C:\ZOLTCPT\ZOLTOPEN\*." (mask rules in FileMask.h), sorted without regard
// to case. "." and ".." are never listed. A missing folder lists nothing; a
// drive without its disc throws (NoDisc).
QStringList listEntries(const QString& folderAndMask, EntryFilter filter = EntryFilter::All);

bool exists(const QString& driveText);
bool fileExists(const QString& driveText);
bool folderExists(const QString& driveText);

enum class CopyMode { Overwrite, FailIfExists };

// Copies a file's contents and keeps its modification time. The copy is
// written beside the target and renamed over it, so a failed copy never leaves
// a half-written target.
void copyFile(const QString& from, const QString& to, CopyMode mode = CopyMode::Overwrite);

// Moves (renames) a file or folder; an existing target is an error
// (AlreadyExists). Across host file systems a file is copied, then deleted.
void moveEntry(const QString& from, const QString& to);

// Deletes a file. Answers false when there was none; other failures throw.
bool deleteFile(const QString& driveText);

// Removes an empty folder. Answers false when there was none; a folder that
// is not empty throws (Io).
bool removeFolder(const QString& driveText);

// Removes a folder with everything below it (symbolic links are removed, not
// followed). Answers false when there was none.
bool deleteTree(const QString& driveText);

// Creates one folder; its parent must exist. Answers false when the folder
// already exists, so callers can claim a free name without a race.
bool makeFolder(const QString& driveText);

// Creates a folder and every missing folder above it.
void makeFolders(const QString& driveText);

// Last modification time of a file or folder (NotFound when missing).
QDateTime fileTime(const QString& driveText);
void setFileTime(const QString& driveText, const QDateTime& time);

}  // namespace platform
