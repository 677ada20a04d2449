#pragma once
// The entries of a host folder read straight from the directory, without a
// stat of each entry where the file system tells the kind itself; case-blind
// lookups scan whole folders, and folders of period data can be large.

#include <QString>
#include <vector>

namespace platform {

struct HostFolderEntry {
  QString name;
  bool isFolder = false;  // a folder, or a symbolic link to one
};

// Every entry but "." and ".."; nothing when the folder cannot be read.
std::vector<HostFolderEntry> readHostFolder(const QString& folder);

}  // namespace platform
