#pragma once
// A compound index bag (.CDX): a directory tag mapping tag names to tag header
// offsets, and the tags themselves, all in one page file.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cdx_tag.h"
#include "xbase/file.h"

namespace xbase {

class CdxFile {
 public:
  // Throws Error(Corrupt) when the bag's header or directory is damaged (a tag
  // listed twice among them).
  static std::unique_ptr<CdxFile> open(FileSystem& fs, const std::string& path, OpenMode mode, bool shared);
  static std::unique_ptr<CdxFile> create(FileSystem& fs, const std::string& path, bool shared);
  // The tag definitions of a bag whose trees may be damaged, to rebuild it:
  // distinct names, a tag listed twice given once. Throws Error(Corrupt) when
  // even the directory cannot be read, or one name stands for two different tags.
  static std::vector<TagDefinition> readDefinitions(FileSystem& fs, const std::string& path);

  // In directory (name) order.
  const std::vector<std::unique_ptr<CompactTag>>& tags() const { return tags_; }
  CompactTag* tag(std::string_view name) const;  // case-insensitive; null when absent
  // Adds an empty tag; an existing tag of that name is dropped first.
  CompactTag& addTag(const TagDefinition& definition);
  void removeTag(std::string_view name);
  // Re-reads the directory when another process changed the bag.
  void refresh();

  IndexPageFile& pages() { return *pages_; }
  const std::string& path() const { return path_; }

 private:
  CdxFile(std::unique_ptr<IndexPageFile> pages, std::string path);
  void loadDirectory(const std::map<std::string, KeyType>& types = {});

  std::unique_ptr<IndexPageFile> pages_;
  std::string path_;
  std::unique_ptr<CompactTag> directory_;
  std::vector<std::unique_ptr<CompactTag>> tags_;
  std::uint64_t loadedGeneration_ = 0;
};

// Tag names are stored upper case, at most 10 characters.
std::string normalizeTagName(std::string_view name);

}  // namespace xbase
