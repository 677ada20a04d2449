/*
 * Converts between 512-byte compact index pages and IndexNode, which keeps every key at full
 * length. decodeNode rebuilds a leaf's keys from its bit-packed entries and its prefix-shared,
 * pad-trimmed key texts, and reads interior pages' plain big-endian entries. encodeNode does the
 * reverse, picking a bit layout sized to the node's largest record number. Tree code edits a
 * decoded node with insert, erase, setEntry and moveTailTo, then asks nodeFits before encoding,
 * because encodeNode assumes the packed form fits; an overfull node must be split first.
 */
#include "cdx_node.h"

#include <algorithm>
#include <bit>

#include <fmt/format.h>

#include "bytes.h"
#include "xbase/error.h"

namespace xbase {

namespace {

using namespace cdx::node;

// Every decoding check reports through here, so a damaged page ends as Error(Corrupt) naming its
// file offset rather than as a bad node.
[[noreturn]] void corrupt(std::uint32_t offset, const char* what) {
  throw Error(ErrorKind::Corrupt, fmt::format("index page at offset {}: {}", offset, what));
}

// Zero still gets one bit, so no field is ever zero bits wide: 10 needs 4 bits, and 0 needs 1.
int bitsFor(std::uint32_t value) { return std::max(1, static_cast<int>(std::bit_width(value))); }

struct LeafBits {
  int recordBits;
  int duplicateBits;
  int trailingBits;
  int entryBytes;
};

// Duplicate and trailing counts get the bits the key length needs; the record
// number gets the rest of the whole bytes, at least what the node's largest needs.
LeafBits leafBitsFor(int keyLength, std::uint32_t maxRecno) {
  // countBits can hold any count from 0 to keyLength, the largest a duplicate or trailing count
  // can be. Worked example: keyLength 10 gives 4 count bits; maxRecno 1000 needs 10 bits, raised
  // to 12; (12 + 8 + 7) / 8 = 3 bytes, so the record number gets 24 - 8 = 16 bits. For keyLength
  // 240 the counts take 8 bits each, the entry 4 bytes and the record number 16 bits.
  int countBits = bitsFor(static_cast<std::uint32_t>(keyLength));
  int recordBits = std::max(bitsFor(maxRecno), 12);
  int entryBytes = (recordBits + 2 * countBits + 7) / 8;
  entryBytes = std::max(entryBytes, 3);
  // Capped at 32 because record numbers are 32-bit and decodeNode rejects wider fields; with
  // keyLength 1 and a 32-bit record number the 5-byte entry has 38 bits left, and the spare bits
  // stay zero.
  return LeafBits{std::min(entryBytes * 8 - 2 * countBits, 32), countBits, countBits, entryBytes};
}

std::size_t sharedPrefix(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

std::size_t trailingPads(std::string_view key, char pad) {
  std::size_t n = 0;
  while (n < key.size() && key[key.size() - 1 - n] == pad) ++n;
  return n;
}

// Bytes of the key area a leaf's entries need.
std::size_t leafAreaNeeded(const IndexNode& node, const LeafBits& bits) {
  // Must count exactly as encodeNode lays bytes down, or nodeFits would accept a node whose
  // encoding overruns the key area.
  std::size_t total = node.count() * static_cast<std::size_t>(bits.entryBytes);
  std::string_view previous;
  for (std::size_t i = 0; i < node.count(); ++i) {
    std::string_view key = node.key(i);
    std::size_t trailing = trailingPads(key, node.padByte);
    // Limiting the shared prefix to the non-pad part keeps the stored length from going negative:
    // "AB   " after "AB   " (pad blank) trails 3 and shares min(5, 2) = 2, so nothing is stored.
    std::size_t duplicate = std::min(sharedPrefix(previous, key), key.size() - trailing);
    total += key.size() - trailing - duplicate;
    previous = key;
  }
  return total;
}

std::uint32_t maxRecno(const IndexNode& node) {
  // An empty node gives 0, which leafBitsFor raises to 12 record bits anyway.
  return node.recnos.empty() ? 0 : *std::max_element(node.recnos.begin(), node.recnos.end());
}

}  // namespace

void IndexNode::insert(std::size_t at, std::string_view key, std::uint32_t recno, std::uint32_t child) {
  // Copies exactly keyLength bytes from key.data(), so key must be at least that long; children
  // move in step only for interior nodes, keeping keys, recnos and children aligned by index.
  keys.insert(at * static_cast<std::size_t>(keyLength), key.data(), static_cast<std::size_t>(keyLength));
  recnos.insert(recnos.begin() + static_cast<std::ptrdiff_t>(at), recno);
  if (!leaf()) children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), child);
}

void IndexNode::erase(std::size_t at) {
  keys.erase(at * static_cast<std::size_t>(keyLength), static_cast<std::size_t>(keyLength));
  recnos.erase(recnos.begin() + static_cast<std::ptrdiff_t>(at));
  if (!leaf()) children.erase(children.begin() + static_cast<std::ptrdiff_t>(at));
}

void IndexNode::setEntry(std::size_t at, std::string_view key, std::uint32_t recno) {
  keys.replace(at * static_cast<std::size_t>(keyLength), static_cast<std::size_t>(keyLength), key.data(),
               static_cast<std::size_t>(keyLength));
  recnos[at] = recno;
}

void IndexNode::moveTailTo(std::size_t from, IndexNode& other) {
  // Keys are appended but recnos and children assigned, so `other` must start empty; with 5
  // entries and from 2, entries 2 to 4 move.
  other.keys.append(keys, from * static_cast<std::size_t>(keyLength));
  keys.resize(from * static_cast<std::size_t>(keyLength));
  other.recnos.assign(recnos.begin() + static_cast<std::ptrdiff_t>(from), recnos.end());
  recnos.resize(from);
  if (!leaf()) {
    other.children.assign(children.begin() + static_cast<std::ptrdiff_t>(from), children.end());
    children.resize(from);
  }
}

std::size_t interiorCapacity(int keyLength) {
  // 500 is the page less its 12-byte common part: keyLength 10 gives 500 / 18 = 27 entries,
  // keyLength 240 gives 500 / 248 = 2.
  return static_cast<std::size_t>(kInteriorArea) / static_cast<std::size_t>(keyLength + 8);
}

bool nodeFits(const IndexNode& node) {
  if (!node.leaf()) return node.count() <= interiorCapacity(node.keyLength);
  // Leaves are measured with the layout encodeNode would choose for this node's largest record
  // number, so a larger record number can make a node stop fitting with no key added.
  return leafAreaNeeded(node, leafBitsFor(node.keyLength, maxRecno(node))) <= static_cast<std::size_t>(kLeafAreaSize);
}

IndexNode decodeNode(const IndexPage& page, int keyLength, char padByte, std::uint32_t offset) {
  IndexNode node;
  node.keyLength = keyLength;
  node.padByte = padByte;
  node.attributes = bytes::getLe16(&page[kAttributes]);
  // Only 0 to 3 exist: the leaf bit and the root bit in any combination.
  if (node.attributes > 3) corrupt(offset, "unknown node attributes");
  std::size_t count = bytes::getLe16(&page[kCount]);
  node.left = bytes::getLe32(&page[kLeft]);
  node.right = bytes::getLe32(&page[kRight]);
  auto length = static_cast<std::size_t>(keyLength);
  node.keys.resize(count * length);
  node.recnos.resize(count);

  if (!node.leaf()) {
    // An interior page without entries could not route a search to any child.
    if (count == 0) corrupt(offset, "empty interior node");
    if (count > interiorCapacity(keyLength)) corrupt(offset, "too many interior keys");
    node.children.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* entry = &page[kInteriorEntries + i * (length + 8)];
      std::copy(entry, entry + length, node.keys.begin() + static_cast<std::ptrdiff_t>(i * length));
      node.recnos[i] = bytes::getBe32(entry + length);
      node.children[i] = bytes::getBe32(entry + length + 4);
    }
    return node;
  }

  // The masks stored at 14, 18 and 19 are not read; masks are rebuilt from these bit counts, which
  // are bounded here so every shift stays inside 64 bits and record numbers inside 32.
  int recordBits = page[kRecordBits];
  int duplicateBits = page[kDuplicateBits];
  int trailingBits = page[kTrailingBits];
  int entryBytes = page[kEntryBytes];
  if (entryBytes < 1 || entryBytes > 8 || recordBits + duplicateBits + trailingBits > entryBytes * 8 ||
      recordBits > 32 || duplicateBits > 16 || trailingBits > 16)
    corrupt(offset, "bad leaf bit layout");
  // The entries alone must fit the 488-byte key area before any key text is considered.
  if (count * static_cast<std::size_t>(entryBytes) > static_cast<std::size_t>(kLeafAreaSize))
    corrupt(offset, "too many leaf keys");
  std::uint64_t recordMask = recordBits == 32 ? 0xFFFFFFFFull : ((1ull << recordBits) - 1);
  std::uint64_t duplicateMask = (1ull << duplicateBits) - 1;
  std::uint64_t trailingMask = (1ull << trailingBits) - 1;

  std::size_t keyEnd = kLeafArea + kLeafAreaSize;  // key texts are laid down from here backwards
  std::size_t entriesEnd = kLeafArea + count * static_cast<std::size_t>(entryBytes);
  // Starts as all pad bytes, so a first entry that claims shared leading bytes gets pad bytes
  // instead of reading beyond a previous key.
  std::string previous(length, padByte);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = &page[kLeafArea + i * static_cast<std::size_t>(entryBytes)];
    std::uint64_t packed = 0;
    // Entries are little-endian, so bytes are gathered from the highest down.
    for (int b = entryBytes - 1; b >= 0; --b) packed = (packed << 8) | entry[b];
    auto recno = static_cast<std::uint32_t>(packed & recordMask);
    auto duplicate = static_cast<std::size_t>((packed >> recordBits) & duplicateMask);
    auto trailing = static_cast<std::size_t>((packed >> (recordBits + duplicateBits)) & trailingMask);
    if (duplicate + trailing > length) corrupt(offset, "leaf key counts exceed the key length");
    // Example: length 10, duplicate 2, trailing 5 leaves 3 stored bytes; the key is 2 bytes of the
    // previous key, those 3 bytes, then 5 pad bytes.
    std::size_t stored = length - duplicate - trailing;
    // Texts grow down from the area's end while entries grow up; two 3-byte entries end at offset
    // 30, so texts may use bytes 30 to 511 and no lower.
    if (keyEnd < entriesEnd + stored) corrupt(offset, "leaf keys overlap their entries");
    keyEnd -= stored;
    std::string key = previous.substr(0, duplicate);
    key.append(reinterpret_cast<const char*>(&page[keyEnd]), stored);
    key.append(trailing, padByte);
    std::copy(key.begin(), key.end(), node.keys.begin() + static_cast<std::ptrdiff_t>(i * length));
    node.recnos[i] = recno;
    previous = std::move(key);
  }
  return node;
}

IndexPage encodeNode(const IndexNode& node) {
  // Zero-initialised, so every byte the layout leaves unused is written as zero.
  IndexPage page{};
  bytes::putLe16(&page[kAttributes], node.attributes);
  bytes::putLe16(&page[kCount], static_cast<std::uint16_t>(node.count()));
  bytes::putLe32(&page[kLeft], node.left);
  bytes::putLe32(&page[kRight], node.right);
  auto length = static_cast<std::size_t>(node.keyLength);

  if (!node.leaf()) {
    for (std::size_t i = 0; i < node.count(); ++i) {
      std::uint8_t* entry = &page[kInteriorEntries + i * (length + 8)];
      std::string_view key = node.key(i);
      std::copy(key.begin(), key.end(), entry);
      bytes::putBe32(entry + length, node.recnos[i]);
      bytes::putBe32(entry + length + 4, node.children[i]);
    }
    return page;
  }

  LeafBits bits = leafBitsFor(node.keyLength, maxRecno(node));
  std::size_t keyEnd = kLeafArea + kLeafAreaSize;
  std::string_view previous;
  for (std::size_t i = 0; i < node.count(); ++i) {
    std::string_view key = node.key(i);
    std::size_t trailing = trailingPads(key, node.padByte);
    // The first key has an empty previous key, so it shares nothing and is stored whole apart from
    // its trailing pads.
    std::size_t duplicate = std::min(sharedPrefix(previous, key), length - trailing);
    std::size_t stored = length - trailing - duplicate;
    keyEnd -= stored;
    std::copy(key.begin() + static_cast<std::ptrdiff_t>(duplicate),
              key.begin() + static_cast<std::ptrdiff_t>(duplicate + stored), &page[keyEnd]);
    std::uint64_t packed = node.recnos[i] | (static_cast<std::uint64_t>(duplicate) << bits.recordBits) |
                           (static_cast<std::uint64_t>(trailing) << (bits.recordBits + bits.duplicateBits));
    std::uint8_t* entry = &page[kLeafArea + i * static_cast<std::size_t>(bits.entryBytes)];
    for (int b = 0; b < bits.entryBytes; ++b) entry[b] = static_cast<std::uint8_t>(packed >> (8 * b));
    previous = key;
  }
  std::size_t entriesEnd = kLeafArea + node.count() * static_cast<std::size_t>(bits.entryBytes);
  // The gap between the last entry and the lowest key text; it cannot underflow when the REQUIRES
  // nodeFits(node) condition holds.
  bytes::putLe16(&page[kFreeBytes], static_cast<std::uint16_t>(keyEnd - entriesEnd));
  // 32 bits needs its own mask because 1u << 32 is undefined for a 32-bit shift.
  std::uint32_t recordMask = bits.recordBits == 32 ? 0xFFFFFFFFu : ((1u << bits.recordBits) - 1);
  bytes::putLe32(&page[kRecordMask], recordMask);
  page[kDuplicateMask] = static_cast<std::uint8_t>((1u << bits.duplicateBits) - 1);
  page[kTrailingMask] = static_cast<std::uint8_t>((1u << bits.trailingBits) - 1);
  page[kRecordBits] = static_cast<std::uint8_t>(bits.recordBits);
  page[kDuplicateBits] = static_cast<std::uint8_t>(bits.duplicateBits);
  page[kTrailingBits] = static_cast<std::uint8_t>(bits.trailingBits);
  page[kEntryBytes] = static_cast<std::uint8_t>(bits.entryBytes);
  return page;
}

}  // namespace xbase
