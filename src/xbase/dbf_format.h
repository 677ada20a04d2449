#pragma once
// DBF data file layout. All integers little-endian.
//
// File header (32 bytes)
//   OFFSET SIZE DESCRIPTION
//   0      1    version: 0x03 plain, 0x83 dBASE III with .DBT memo, 0x8B dBASE IV
//               with memo, 0xF5 FoxPro with .FPT memo, 0x30/0x31 Visual FoxPro.
//               We write 0x03, or 0xF5 when the table has memo fields.
//   1      3    date of last update: years since 1900, month, day
//   4      4    record count (appended records past it are not part of the table)
//   8      2    header length: 32 + 32 * fields + 1, plus 263 on Visual FoxPro
//   10     2    record length: 1 (deleted flag) + sum of field widths
//   12     16   reserved, zero
//   28     1    table flags: 0x01 a structural .CDX exists, 0x02 memo (VFP)
//   29     1    code page mark (0 = none)
//   30     2    reserved, zero
// Field descriptors, 32 bytes each, from offset 32
//   0      11   name, ASCII, NUL-padded
//   11     1    type letter (C N F D L M W B G P I Y T ...)
//   12     4    offset of the field in the record (VFP; we write 0 as FoxPro 2 does)
//   16     1    width; for C the decimals byte is the high byte of a width over 255
//   17     1    decimals
//   18     1    flags: 0x01 system, 0x02 nullable, 0x04 binary
//   19     13   VFP autoincrement and reserved, zero
// then 0x0D ends the field list; Visual FoxPro adds a 263-byte database backlink.
// Records follow at the header length, one after another:
//   0      1    ' ' live, '*' deleted
//   1      ...  the fields, each as text of its width (C N F D L, memo pointers as
//               10 right-aligned ASCII digits), or binary for I B(8) Y T and the
//               4-byte memo pointers of VFP tables
// After the last record one 0x1A end-of-file byte.
//
// Crash safety: an append writes the record (and the 0x1A after it) before the
// header count that makes it visible; a torn append leaves bytes past the counted
// records, which readers ignore and the next append overwrites.
//
// Locks (the FoxPro scheme, so FoxPro-family engines and our processes exclude
// each other): one byte per record at kLockBase - recno, the header ("record 0")
// at kLockBase. A table without a structural index also takes the scheme some
// engines use for such tables: kOffsetLockBase + the record's file offset, and
// kOffsetLockBase for the header (table_locks.h). Appending takes the header
// lock, re-reads the count, writes the record and the count, and lets go.
// Shared and exclusive opens are told apart by a shared or exclusive lock on
// kOpenModeLock, the byte just above the lock area, and by a flock() of the
// whole file. docs/locking.md lists every lock.

#include <cstdint>

namespace xbase::dbf {

constexpr std::uint8_t kVersionPlain = 0x03;
constexpr std::uint8_t kVersionDbase3Memo = 0x83;
constexpr std::uint8_t kVersionDbase4Memo = 0x8B;
constexpr std::uint8_t kVersionFoxProMemo = 0xF5;
constexpr std::uint8_t kVersionVisualFoxPro = 0x30;
constexpr std::uint8_t kVersionVisualFoxProAutoinc = 0x31;

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::size_t kVfpBacklinkSize = 263;

constexpr std::size_t kOffsetVersion = 0;
constexpr std::size_t kOffsetUpdateDate = 1;
constexpr std::size_t kOffsetRecordCount = 4;
constexpr std::size_t kOffsetHeaderLength = 8;
constexpr std::size_t kOffsetRecordLength = 10;
constexpr std::size_t kOffsetTableFlags = 28;
constexpr std::size_t kOffsetCodePage = 29;

constexpr std::size_t kDescName = 0;
constexpr std::size_t kDescNameSize = 11;
constexpr std::size_t kMaxNameLength = kDescNameSize - 1;  // and a NUL
constexpr std::size_t kDescType = 11;
constexpr std::size_t kDescLength = 16;
constexpr std::size_t kDescDecimals = 17;
constexpr std::size_t kDescFlags = 18;

constexpr std::uint8_t kTableFlagStructuralCdx = 0x01;
constexpr std::uint8_t kFieldFlagBinary = 0x04;

constexpr std::uint8_t kFieldListEnd = 0x0D;
constexpr std::uint8_t kEndOfFile = 0x1A;
constexpr std::uint8_t kLiveMark = ' ';
constexpr std::uint8_t kDeletedMark = '*';

constexpr std::uint64_t kLockBase = 0x7FFFFFFE;
constexpr std::uint64_t kOpenModeLock = 0x7FFFFFFF;
constexpr std::uint64_t kOffsetLockBase = 0x40000000;

// The highest record number whose lock byte stays above the table's own bytes.
constexpr std::uint32_t maxRecords(std::uint32_t headerLength, std::uint32_t recordLength) {
  return static_cast<std::uint32_t>((0x80000000ULL - headerLength - 2) / (recordLength + 1ULL));
}

constexpr std::uint64_t recordLockOffset(std::uint32_t recno) { return kLockBase - recno; }

}  // namespace xbase::dbf
