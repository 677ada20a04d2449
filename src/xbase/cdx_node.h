#pragma once
// One decoded page of a compact index tree: keys at full length (padded), their
// record numbers and, in interior nodes, the child pages. Decoding checks every
// bound against the page, so a damaged page gives Error(Corrupt), never garbage.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cdx_format.h"

namespace xbase {

using IndexPage = std::array<std::uint8_t, cdx::kPageSize>;

struct IndexNode {
  std::uint16_t attributes = cdx::node::kLeafBit | cdx::node::kRootBit;
  std::uint32_t left = cdx::kNoPage;
  std::uint32_t right = cdx::kNoPage;
  int keyLength = 0;
  char padByte = ' ';
  std::string keys;  // count() keys of keyLength bytes, back to back
  std::vector<std::uint32_t> recnos;
  std::vector<std::uint32_t> children;  // interior nodes only

  bool leaf() const { return (attributes & cdx::node::kLeafBit) != 0; }
  bool root() const { return (attributes & cdx::node::kRootBit) != 0; }
  std::size_t count() const { return recnos.size(); }
  std::string_view key(std::size_t i) const {
    return std::string_view(keys).substr(i * static_cast<std::size_t>(keyLength), static_cast<std::size_t>(keyLength));
  }

  void insert(std::size_t at, std::string_view key, std::uint32_t recno, std::uint32_t child = 0);
  void erase(std::size_t at);
  void setEntry(std::size_t at, std::string_view key, std::uint32_t recno);
  // Moves entries [from, count()) into `other` (empty), for a split.
  void moveTailTo(std::size_t from, IndexNode& other);
};

// Interior entries that fit a page for this key length.
std::size_t interiorCapacity(int keyLength);
// Whether the node's entries fit a page in their encoded form.
bool nodeFits(const IndexNode& node);

IndexNode decodeNode(const IndexPage& page, int keyLength, char padByte, std::uint32_t offset);
IndexPage encodeNode(const IndexNode& node);  // REQUIRES: nodeFits(node)

}  // namespace xbase
