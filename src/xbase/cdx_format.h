#pragma once
// Byte layout of FoxPro-style compact indexes: CDX compound bags and compact IDX
// single-tag files. Both are trees of 512-byte pages. All header and node
// integers are little-endian, except the record numbers and child pointers
// inside interior-node keys, which are big-endian.
//
// TAG HEADER (1024 bytes; at file offset 0 of an IDX and of a CDX bag, where it
// heads the tag directory, and at each tag's own offset inside a bag)
//   OFFSET SIZE DESCRIPTION
//   0      4    root node offset
//   4      4    free page list head (0 or 0xFFFFFFFF: none); only the bag header's is used
//   8      4    change counter, BIG-endian: +1 per committed change, by us and by
//               FoxPro-family engines alike, so each process sees that its page
//               cache is stale. Any value is valid.
//   12     2    key length in bytes
//   14     1    options: 0x01 unique, 0x08 FOR clause, 0x20 compact, 0x40 compound,
//               0x80 bag directory (tag headers 0x60, directory 0xE0, IDX 0x20)
//   15     1    signature (1)
//   16     2    header length (1024)  } written by some engines, informational
//   18     2    page length (512)     }
//   20     4    an engine signature (some engines write one; we leave it zero)
//   24     4    in the file's first header only: the highest record number our
//               writers have indexed, so that an index ahead of its table (a crash
//               between the index update and the table's record count) is seen
//               at open. Other engines leave it alone.
//   28     4    in the file's first header only: "BUSY" while one of our writers
//               is part-way through a change of several pages (zero otherwise),
//               so that the next open sees an interrupted update. In the range
//               other engines leave reserved; they neither write nor read it.
//   32     468  unused (zero)
//   500    2    ignore-case flag (0)
//   502    2    1 = descending (keys stored ascending, walked backwards)
//   504    2    FOR expression position in the pool
//   506    2    FOR expression length including its NUL (1 when there is none)
//   508    2    key expression position in the pool
//   510    2    key expression length including its NUL
//   512    512  expression pool: NUL-terminated texts
//
// NODE (512 bytes), common part
//   0      2    attributes: 0 interior, 1 interior root, 2 leaf, 3 leaf root
//   2      2    number of keys
//   4      4    left sibling offset (0xFFFFFFFF: none)
//   8      4    right sibling offset (0xFFFFFFFF: none)
//
// INTERIOR NODE: from offset 12, `count` entries of (key length + 8) bytes:
//   key (full length, padded), record number (4, big-endian), child node offset
//   (4, big-endian). An entry's key and record number are the greatest of its
//   child's subtree.
//
// LEAF NODE (compact)
//   12     2    free bytes in the key area
//   14     4    record number mask
//   18     1    duplicate count mask
//   19     1    trailing count mask
//   20     1    bits of record number
//   21     1    bits of duplicate count
//   22     1    bits of trailing count
//   23     1    bytes per entry (record number, duplicate and trailing count)
//   24     488  key area: the entries from its start, one little-endian integer each
//               (record number in the low bits, then duplicate count, then trailing
//               count); the key texts from its end backwards, each only the bytes
//               that differ from the previous key (after `duplicate` shared leading
//               bytes) and without `trailing` pad bytes (blank for character keys,
//               NUL for numeric, date and logical keys).

#include <cstdint>

namespace xbase::cdx {

inline constexpr std::uint32_t kPageSize = 512;
inline constexpr std::uint32_t kHeaderSize = 1024;
inline constexpr std::uint32_t kNoPage = 0xFFFFFFFFu;

namespace header {
inline constexpr int kRoot = 0;
inline constexpr int kFreeList = 4;
inline constexpr int kCounter = 8;
inline constexpr int kKeyLength = 12;
inline constexpr int kOptions = 14;
inline constexpr int kSignature = 15;
inline constexpr int kHeaderLength = 16;
inline constexpr int kPageLength = 18;
inline constexpr int kHighestRecord = 24;
inline constexpr int kUnderWay = 28;
inline constexpr int kDescending = 502;
inline constexpr int kForPosition = 504;
inline constexpr int kForLength = 506;
inline constexpr int kKeyPosition = 508;
inline constexpr int kKeyExprLength = 510;
inline constexpr int kPool = 512;
inline constexpr int kPoolSize = 512;
}  // namespace header

namespace option {
inline constexpr std::uint8_t kUnique = 0x01;
inline constexpr std::uint8_t kFor = 0x08;
inline constexpr std::uint8_t kCompact = 0x20;
inline constexpr std::uint8_t kCompound = 0x40;
inline constexpr std::uint8_t kDirectory = 0x80;
}  // namespace option

namespace node {
inline constexpr int kAttributes = 0;
inline constexpr int kCount = 2;
inline constexpr int kLeft = 4;
inline constexpr int kRight = 8;
inline constexpr int kInteriorEntries = 12;
inline constexpr int kInteriorArea = 500;
inline constexpr int kFreeBytes = 12;
inline constexpr int kRecordMask = 14;
inline constexpr int kDuplicateMask = 18;
inline constexpr int kTrailingMask = 19;
inline constexpr int kRecordBits = 20;
inline constexpr int kDuplicateBits = 21;
inline constexpr int kTrailingBits = 22;
inline constexpr int kEntryBytes = 23;
inline constexpr int kLeafArea = 24;
inline constexpr int kLeafAreaSize = 488;

inline constexpr std::uint16_t kInterior = 0;
inline constexpr std::uint16_t kRootBit = 1;
inline constexpr std::uint16_t kLeafBit = 2;
}  // namespace node

// The "update under way" mark at header::kUnderWay: "BUSY" read as a
// little-endian integer.
inline constexpr std::uint32_t kUnderWayMark = 0x59535542u;

// Tag names in the directory are keys of this length, blank-padded.
inline constexpr int kTagNameLength = 10;

// Range locked (exclusively) on the index file while one process changes it.
inline constexpr std::uint64_t kUpdateLockOffset = 0x7FFFFFFEu;
inline constexpr std::uint64_t kUpdateLockLength = 1;

}  // namespace xbase::cdx
