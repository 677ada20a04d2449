#pragma once
// Folder and file-list helpers on drive texts ("C:\ZOLTCPT\ZOLTOPEN\"); the
// platform layer maps them to host folders. Folder texts carry no trailing
// backslash unless said.

#include <QString>
#include <QStringList>

namespace core {

// Appends "\" unless the text already ends with one.
QString AddBackslash(const QString& text);
// Drops one trailing "\".
QString RemoveBackslash(const QString& text);

// Names (no folder) of every entry, files and folders, matching a mask such as
// "C:\ZOLTCPT\*.CPR". A missing folder lists nothing.
QStringList ListFiles(const QString& mask);

// When the folder exists: deletes every file directly inside it (a file that
// cannot be deleted is passed over), then removes the folder. Throws
// platform::FileError when the folder is then not empty (it holds a folder).
void DeleteFolderFiles(const QString& folder);

// When the folder exists: deletes its files and, recursively, its sub-folders
// except those whose names begin with "."; then removes the folder. Nothing
// here fails: what cannot be deleted stays. Symbolic links are removed, never
// followed.
void DeleteFolderTree(const QString& folder);

// The examinees with an open session below folder (ending in "\"): every
// name of folder + "ZOLTOPEN\*." read as hexadecimal and written in decimal
// ("075BCD15" gives "123456789"). Names that are not hexadecimal numbers of
// an SSN or ID (giving 0, or too large) are left out.
QStringList ListOpenSessions(const QString& folder);

// Creates the first of folder + "TEMP0001", "TEMP0002", ... that does not
// exist (folder ends in "\") and answers it with a trailing "\".
QString MakeTempFolder(const QString& folder);

}  // namespace core
