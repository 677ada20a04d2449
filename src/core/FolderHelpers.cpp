/*
 * Folder helpers on drive texts built over the platform file operations: the deletions swallow
 * per-entry FileErrors through ignoringFailure so one stuck file does not stop the rest,
 * DeleteFolderTree recurses only into real folders, ListOpenSessions turns the hexadecimal names
 * under ZOLTOPEN into decimal examinee numbers, and MakeTempFolder counts up until a folder can be
 * created.
 */
#include "core/FolderHelpers.h"

#include <QFileInfo>

#include "core/ConversionError.h"
#include "core/TextHelpers.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "platform/FileOps.h"

namespace core {
namespace {

template <typename Operation>
void ignoringFailure(Operation operation) {
  try {
    operation();
  } catch (const platform::FileError&) {
  }
}

bool isRealFolder(const QString& driveText) {
  const QFileInfo info(platform::hostPath(driveText));
  // A symbolic link to a folder reports isDir too; excluding it makes the tree walk delete the
  // link as a file instead of recursing into its target.
  return info.isDir() && !info.isSymLink();
}

}  // namespace

QString AddBackslash(const QString& text) { return text.endsWith(u'\\') ? text : text + u'\\'; }

QString RemoveBackslash(const QString& text) { return text.endsWith(u'\\') ? text.chopped(1) : text; }

QStringList ListFiles(const QString& mask) { return platform::listEntries(mask); }

void DeleteFolderFiles(const QString& folder) {
  if (!platform::folderExists(folder)) return;
  const QString base = AddBackslash(folder);
  for (const QString& name : platform::listEntries(base + QStringLiteral("*.*"), platform::EntryFilter::Files))
    ignoringFailure([&] { platform::deleteFile(base + name); });
  // Not wrapped in ignoringFailure: a folder that cannot be removed (a sub-folder left inside)
  // reaches the caller as FileError.
  platform::removeFolder(folder);
}

void DeleteFolderTree(const QString& folder) {
  if (!platform::folderExists(folder)) return;
  const QString base = AddBackslash(folder);
  for (const QString& name : platform::listEntries(base + QStringLiteral("*.*"))) {
    const QString entry = base + name;
    if (isRealFolder(entry)) {
      if (!name.startsWith(u'.')) DeleteFolderTree(entry);
    } else {
      ignoringFailure([&] { platform::deleteFile(entry); });
    }
  }
  ignoringFailure([&] { platform::removeFolder(folder); });
}

QStringList ListOpenSessions(const QString& folder) {
  QStringList examinees;
  for (const QString& name : platform::listEntries(folder + QStringLiteral("ZOLTOPEN\\*."))) {
    try {
      const int number = HexToInt(name);
      if (number != 0) examinees.append(QString::number(number));
    } catch (const ConversionError&) {
      // A stray folder must not hide the real open sessions.
    }
  }
  return examinees;
}

QString MakeTempFolder(const QString& folder) {
  for (int i = 1;; ++i) {
    // StrZero pads to four digits, so the tries run TEMP0001, TEMP0002, ...; each false answer
    // from makeFolder moves on to the next number.
    const QString candidate = folder + QStringLiteral("TEMP") + StrZero(i, 4);
    if (platform::makeFolder(candidate)) return AddBackslash(candidate);
  }
}

}  // namespace core
