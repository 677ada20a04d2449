/*
 * Lists a host folder's entries with the kind of each, calling stat only when readdir reports no
 * type or a symbolic link, so a link counts as a folder when its target is one and a dangling link
 * counts as a file.
 */
#include "platform/HostFolderEntries.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>

namespace platform {

std::vector<HostFolderEntry> readHostFolder(const QString& folder) {
  std::vector<HostFolderEntry> entries;
  const QByteArray encodedFolder = QFile::encodeName(folder);
  DIR* directory = ::opendir(encodedFolder.constData());
  if (!directory) return entries;
  while (const dirent* entry = ::readdir(directory)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat info {};
      const QByteArray path = encodedFolder + '/' + name;
      isFolder = ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    entries.push_back({QFile::decodeName(name), isFolder});
  }
  ::closedir(directory);
  return entries;
}

}  // namespace platform
