#pragma once
// Where one table's locks go. FoxPro-family engines agree on the data file's
// lock bytes only for tables whose header says they have a structural index;
// without one, some put a record's lock at 0x40000000 + the record's file offset
// and the append (header) lock at 0x40000000. A table opened without a
// structural index therefore takes the locks of both schemes, so a peer of
// either kind is kept out. Every lock and its offset: docs/locking.md.

#include <array>
#include <cstdint>

#include "xbase/file.h"

namespace xbase {

class TableLocks {
 public:
  TableLocks() = default;
  // `structuralIndex`: header byte 28 bit 0x01 as the table was opened. A flag
  // set later changes nothing: a peer that opened the table before it decided
  // on its scheme then.
  TableLocks(std::uint16_t headerLength, std::uint16_t recordLength, bool structuralIndex);

  // Shared or exclusive open: a byte-range lock on dbf::kOpenModeLock and a
  // flock() of the whole file, both or neither.
  static bool tryOpenMode(File& file, LockKind kind);

  // The header ("record 0") lock an append holds from its record to its count.
  bool tryHeader(File& file, LockKind kind) const;
  void unlockHeader(File& file) const;
  bool tryRecord(File& file, std::uint32_t recno) const;
  void unlockRecord(File& file, std::uint32_t recno) const;

 private:
  struct Bytes {
    std::array<std::uint64_t, 2> offsets{};
    std::size_t count = 0;
  };
  Bytes headerBytes() const;
  Bytes recordBytes(std::uint32_t recno) const;
  static bool tryAll(File& file, const Bytes& bytes, LockKind kind);
  static void unlockAll(File& file, const Bytes& bytes);

  std::uint16_t headerLength_ = 0;
  std::uint16_t recordLength_ = 0;
  bool bothSchemes_ = true;
};

}  // namespace xbase
