#pragma once
// One tag of a compact index: a B+tree of (key, record number) pairs in a
// CDX bag or an IDX file. Entries are kept in ascending (key, record number)
// order; a descending tag is the same tree walked backwards by its cursor.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "index_page_file.h"
#include "key_encoding.h"

namespace xbase {

struct TagDefinition {
  std::string name;  // upper case, at most 10 characters; empty for an IDX file
  std::string keyExpression;
  std::string forExpression;  // empty: every record
  bool unique = false;
  bool descending = false;
  KeyType keyType = KeyType::Character;
  int keyLength = 0;
};

struct IndexEntry {
  std::string key;
  std::uint32_t recno = 0;
  friend auto operator<=>(const IndexEntry&, const IndexEntry&) = default;
};

class CompactTag {
 public:
  // Reads the tag header at `headerOffset`. The key type is not stored in the file;
  // it comes from the key expression (setKeyType) and decides the pad byte.
  CompactTag(IndexPageFile& file, std::uint32_t headerOffset, std::string name, KeyType type = KeyType::Character);

  // Writes a new tag header at `headerOffset` (allocated by the caller) and an
  // empty root leaf. `extraOptions`: cdx::option::kCompound for a bag's tags.
  static void create(IndexPageFile& file, std::uint32_t headerOffset, const TagDefinition& definition,
                     std::uint8_t extraOptions);
  // Throws Error(InvalidArgument) for a definition no tag header can hold.
  static void checkDefinition(const TagDefinition& definition);

  // The definition in a tag header, whatever state its tree is in.
  static TagDefinition readDefinition(IndexPageFile& file, std::uint32_t headerOffset);

  const std::string& name() const { return name_; }
  const std::string& keyExpression() const { return keyExpression_; }
  const std::string& forExpression() const { return forExpression_; }
  bool unique() const { return unique_; }
  bool descending() const { return descending_; }
  int keyLength() const { return keyLength_; }
  KeyType keyType() const { return keyType_; }
  void setKeyType(KeyType type);
  std::uint32_t headerOffset() const { return headerOffset_; }
  IndexPageFile& file() { return file_; }

  // A place in the ascending order. `stamp` tells whether the tree changed since.
  struct Position {
    std::uint32_t leaf = cdx::kNoPage;
    std::size_t index = 0;
    std::string key;
    std::uint32_t recno = 0;
    std::uint64_t stamp = 0;
    bool valid() const { return leaf != cdx::kNoPage; }
  };
  Position first();
  Position last();
  // Steps; false (and an invalid position) past the end.
  bool next(Position& position);
  bool prior(Position& position);
  // First entry not below (key, recno); `key` may be shorter than the key length,
  // then it compares with that many leading bytes and `recno` is not used.
  Position lowerBound(std::string_view key, std::uint32_t recno = 0);
  // First entry whose leading key bytes are above `key`.
  Position upperBound(std::string_view key);

  // Keeps the index's rules: equal keys in record-number order; a unique tag keeps
  // the lowest record number of each key. Returns whether the tree changed.
  bool insert(std::string_view key, std::uint32_t recno);
  bool remove(std::string_view key, std::uint32_t recno);
  // Replaces every entry. REQUIRES: `sorted` ascending, unique keys already thinned.
  void build(const std::vector<IndexEntry>& sorted);
  // Gives every page of the tree back to the free list (the tag is being dropped).
  void releasePages();

  std::size_t count();
  std::vector<IndexEntry> entries();
  // The first structural problem (order, bounds, links, cycles, maxima), if any.
  std::optional<std::string> checkStructure();

 private:
  struct PathStep {
    std::uint32_t offset;
    std::size_t index;
  };
  IndexNode& node(std::uint32_t offset);
  std::uint32_t root();
  void setRoot(std::uint32_t offset);
  std::vector<PathStep> pathTo(std::string_view key, std::uint32_t recno);
  template <typename Before>
  Position locate(Before before);
  Position positionAt(std::uint32_t leaf, std::size_t index);
  bool resync(Position& position, bool& advanced);
  void updateMaxima(const std::vector<PathStep>& path, std::size_t level);
  void split(const std::vector<PathStep>& path, std::size_t level);
  void removeFixup(const std::vector<PathStep>& path, std::size_t level, std::size_t erased);
  void collapseRoot();
  [[noreturn]] void corrupt(const std::string& what) const;

  IndexPageFile& file_;
  std::uint32_t headerOffset_;
  std::string name_;
  std::string keyExpression_;
  std::string forExpression_;
  bool unique_ = false;
  bool descending_ = false;
  int keyLength_ = 0;
  KeyType keyType_ = KeyType::Character;
  char pad_ = ' ';
};

// RAII bracket of one update of an index file (lock, then commit and unlock).
class IndexUpdate {
 public:
  explicit IndexUpdate(IndexPageFile& file) : file_(file) { file_.beginUpdate(); }
  ~IndexUpdate() noexcept(false);
  IndexUpdate(const IndexUpdate&) = delete;
  IndexUpdate& operator=(const IndexUpdate&) = delete;

 private:
  IndexPageFile& file_;
  int uncaught_ = std::uncaught_exceptions();
};

}  // namespace xbase
