#pragma once
// A compact single-tag index file (.IDX), as the station's temporary indexes.
// The tag header is the file header; no directory.

#include <memory>
#include <string>

#include "cdx_tag.h"
#include "xbase/file.h"

namespace xbase {

class IdxFile {
 public:
  static std::unique_ptr<IdxFile> open(FileSystem& fs, const std::string& path, OpenMode mode, bool shared,
                                       KeyType keyType = KeyType::Character);
  static std::unique_ptr<IdxFile> create(FileSystem& fs, const std::string& path, const TagDefinition& definition,
                                         bool shared);

  CompactTag& tag() { return *tag_; }
  IndexPageFile& pages() { return *pages_; }
  const std::string& path() const { return path_; }

 private:
  IdxFile(std::unique_ptr<IndexPageFile> pages, std::string path);

  std::unique_ptr<IndexPageFile> pages_;
  std::string path_;
  std::unique_ptr<CompactTag> tag_;
};

}  // namespace xbase
