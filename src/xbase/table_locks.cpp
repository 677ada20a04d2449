/*
 * Works out the lock byte offsets for a table's header and records, and takes each set as a unit:
 * a try either gets every byte in the set or gives back the ones it got and fails. A set holds one
 * offset, or two when the table was opened without a structural index. Sets are rebuilt on every
 * call from the lengths fixed at construction, so locking and unlocking the same record always
 * name the same bytes.
 */
#include "table_locks.h"

#include "dbf_format.h"

namespace xbase {

TableLocks::TableLocks(std::uint16_t headerLength, std::uint16_t recordLength, bool structuralIndex)
    : headerLength_(headerLength), recordLength_(recordLength), bothSchemes_(!structuralIndex) {}

bool TableLocks::tryOpenMode(File& file, LockKind kind) {
  if (!file.tryLock(dbf::kOpenModeLock, 1, kind)) return false;
  if (file.tryLockWhole(kind)) return true;
  // The whole-file lock failed, so the byte-range lock is given back and neither is left held.
  file.unlock(dbf::kOpenModeLock, 1);
  return false;
}

TableLocks::Bytes TableLocks::headerBytes() const {
  Bytes bytes;
  bytes.offsets[bytes.count++] = dbf::kLockBase;
  if (bothSchemes_) bytes.offsets[bytes.count++] = dbf::kOffsetLockBase;
  return bytes;
}

TableLocks::Bytes TableLocks::recordBytes(std::uint32_t recno) const {
  Bytes bytes;
  bytes.offsets[bytes.count++] = dbf::recordLockOffset(recno);
  if (bothSchemes_) {
    // The record's file offset on top of the base. For example, with header 100, record length 50
    // and recno 3, this is kOffsetLockBase + 200. The 64-bit cast keeps the product from wrapping.
    bytes.offsets[bytes.count++] =
        dbf::kOffsetLockBase + headerLength_ + static_cast<std::uint64_t>(recno - 1) * recordLength_;
  }
  return bytes;
}

bool TableLocks::tryAll(File& file, const Bytes& bytes, LockKind kind) {
  for (std::size_t i = 0; i < bytes.count; ++i) {
    if (file.tryLock(bytes.offsets[i], 1, kind)) continue;
    // Only the bytes taken before byte i are released.
    for (std::size_t taken = 0; taken < i; ++taken) file.unlock(bytes.offsets[taken], 1);
    return false;
  }
  return true;
}

void TableLocks::unlockAll(File& file, const Bytes& bytes) {
  for (std::size_t i = 0; i < bytes.count; ++i) file.unlock(bytes.offsets[i], 1);
}

bool TableLocks::tryHeader(File& file, LockKind kind) const { return tryAll(file, headerBytes(), kind); }
void TableLocks::unlockHeader(File& file) const { unlockAll(file, headerBytes()); }
bool TableLocks::tryRecord(File& file, std::uint32_t recno) const { return tryAll(file, recordBytes(recno), LockKind::Exclusive); }
void TableLocks::unlockRecord(File& file, std::uint32_t recno) const { unlockAll(file, recordBytes(recno)); }

}  // namespace xbase
