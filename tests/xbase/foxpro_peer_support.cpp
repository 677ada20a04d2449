/*
 * Implements the peer declared in the header with raw POSIX calls. It reads the table's field
 * layout once on opening, then appends records and rewrites counters under one-byte fcntl locks.
 * Memo text is written as new blocks at the memo file's next-free pointer while byte 0 of the memo
 * file is locked. append writes its memos before taking the append lock; bump takes the record
 * lock first and the memo lock inside it. All I/O is positional, and any short transfer or failed
 * call throws std::runtime_error carrying errno's text.
 */
#include "xbase/foxpro_peer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace xbase::testing {

namespace {

// Table header numbers are little-endian and memo header numbers big-endian. The top byte is cast
// before the 24-bit shift so the shift happens in uint32_t and cannot overflow int.
std::uint32_t getLe32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }
std::uint32_t getLe16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
std::uint32_t getBe32(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
std::uint32_t getBe16(const std::uint8_t* p) { return p[0] << 8 | p[1]; }
void putBe32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

// Appends strerror(errno), so it must be called straight after the failing call, before anything
// else can change errno.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

// A short read counts as failure; no partial transfer is retried.
void readExactly(int fd, std::uint64_t offset, void* buffer, std::size_t size) {
  if (::pread(fd, buffer, size, static_cast<off_t>(offset)) != static_cast<ssize_t>(size)) fail("peer read");
}

void writeExactly(int fd, std::uint64_t offset, const void* data, std::size_t size) {
  if (::pwrite(fd, data, size, static_cast<off_t>(offset)) != static_cast<ssize_t>(size)) fail("peer write");
}

// Locks exactly one byte. F_SETLKW waits until the byte is free. EINTR and EDEADLK both retry, so
// a deadlock the kernel reports makes this wait again instead of failing.
void setLock(int fd, std::uint64_t offset, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = 1;
  while (::fcntl(fd, F_SETLKW, &lock) != 0) {
    if (errno != EINTR && errno != EDEADLK) fail("peer lock");
  }
}

// The lock held for the duration of a scope.
class ScopedByte {
 public:
  // Takes the byte exclusively on construction and releases it on destruction, so a throw inside
  // the scope still unlocks.
  ScopedByte(int fd, std::uint64_t offset) : fd_(fd), offset_(offset) { lockByte(fd, offset, true); }
  ~ScopedByte() { unlockByte(fd_, offset_); }
  ScopedByte(const ScopedByte&) = delete;
  ScopedByte& operator=(const ScopedByte&) = delete;

 private:
  int fd_;
  std::uint64_t offset_;
};

}  // namespace

void lockByte(int fd, std::uint64_t offset, bool exclusive) { setLock(fd, offset, exclusive ? F_WRLCK : F_RDLCK); }
void unlockByte(int fd, std::uint64_t offset) { setLock(fd, offset, F_UNLCK); }

FoxProPeer::FoxProPeer(const std::string& tablePath, const std::string& memoPath) {
  table_ = ::open(tablePath.c_str(), O_RDWR | O_CLOEXEC);
  memo_ = ::open(memoPath.c_str(), O_RDWR | O_CLOEXEC);
  if (table_ < 0 || memo_ < 0) fail("peer open");
  // LOCK_NB makes the shared flock fail at once, instead of waiting, when another process holds
  // the table exclusively.
  if (::flock(table_, LOCK_SH | LOCK_NB) != 0) fail("peer shared open");
  readHeader();
}

FoxProPeer::~FoxProPeer() {
  ::close(memo_);
  ::close(table_);
}

// The fixed 32-byte header gives the structural-index flag at byte 28, the header length at 8 and
// the record length at 10. The 32-byte field descriptors after it are walked until a 0x0D byte or
// the end of the header. Each descriptor has a name of up to 11 bytes, its type at byte 11 and its
// width at byte 16. Offsets are summed from 1, leaving the record's first byte before the fields.
void FoxProPeer::readHeader() {
  std::uint8_t fixed[32];
  readExactly(table_, 0, fixed, sizeof fixed);
  structural_ = (fixed[28] & 0x01) != 0;
  headerLength_ = getLe16(fixed + 8);
  recordLength_ = getLe16(fixed + 10);
  std::vector<std::uint8_t> descriptors(headerLength_ - 32);
  readExactly(table_, 32, descriptors.data(), descriptors.size());
  std::uint32_t offset = 1;
  for (std::size_t at = 0; at + 32 <= descriptors.size() && descriptors[at] != 0x0D; at += 32) {
    const std::uint8_t* d = descriptors.data() + at;
    const std::string name(reinterpret_cast<const char*>(d), strnlen(reinterpret_cast<const char*>(d), 11));
    fields_[name] = Field{offset, d[16], static_cast<char>(d[11])};
    offset += d[16];
  }
}

// Record numbers start at 1, so record 1 begins right after the header.
std::uint64_t FoxProPeer::recordOffset(std::uint32_t recno) const {
  return headerLength_ + static_cast<std::uint64_t>(recno - 1) * recordLength_;
}

std::uint64_t FoxProPeer::headerLockOffset() const { return structural_ ? 0x7FFFFFFEu : 0x40000000u; }

// With a structural index, record 1 locks byte 0x7FFFFFFD. Without one, the byte follows the
// record's file offset: with a 100-byte header, record 1 locks 0x40000064.
std::uint64_t FoxProPeer::recordLockOffset(std::uint32_t recno) const {
  return structural_ ? 0x7FFFFFFEu - recno : 0x40000000u + recordOffset(recno);
}

// Appends at the next free block under the lock on the header's first byte.
std::uint32_t FoxProPeer::writeMemo(const std::string& text) {
  // The memo header holds the next free block number in bytes 0-3 and the block size in bytes 6-7,
  // both big-endian. The block count rounds up the 8-byte block header plus the text: block size
  // 64 and 100 bytes of text give (8 + 100 + 63) / 64 = 2 blocks.
  ScopedByte lock(memo_, 0);
  std::uint8_t header[8];
  readExactly(memo_, 0, header, sizeof header);
  const std::uint32_t next = getBe32(header);
  const std::uint32_t blockSize = getBe16(header + 6);
  const std::uint32_t blocks = static_cast<std::uint32_t>((8 + text.size() + blockSize - 1) / blockSize);
  std::vector<std::uint8_t> block(static_cast<std::size_t>(blocks) * blockSize, 0);
  // The block starts with the word 1 and then the text length, both big-endian; the rest of the
  // last block stays zero.
  putBe32(block.data(), 1);
  putBe32(block.data() + 4, static_cast<std::uint32_t>(text.size()));
  std::memcpy(block.data() + 8, text.data(), text.size());
  // The data is written before the next-free pointer moves past it, and byte 0 stays locked
  // throughout.
  writeExactly(memo_, static_cast<std::uint64_t>(next) * blockSize, block.data(), block.size());
  std::uint8_t word[4];
  putBe32(word, next + blocks);
  writeExactly(memo_, 0, word, sizeof word);
  // The first block number is what a record stores in its memo field.
  return next;
}

// Starts from an all-blank record. fields_.at throws std::out_of_range for an unknown name. Memo
// fields get the new memo's block number right-aligned in 10 characters. Other values are copied
// from the field's start, cut to its width, with blanks left after a shorter value. Memos are
// written here, before the append lock is taken.
std::uint32_t FoxProPeer::append(const std::map<std::string, std::string>& values) {
  std::string record(recordLength_, ' ');
  for (const auto& [name, value] : values) {
    const Field& field = fields_.at(name);
    const std::string stored = field.type == 'M' ? fmt::format("{:>10}", writeMemo(value)) : value;
    record.replace(field.offset, std::min<std::size_t>(stored.size(), field.width), stored.substr(0, field.width));
  }
  ScopedByte lock(table_, headerLockOffset());
  std::uint8_t count[4];
  // The record count at header byte 4 is read and raised under the append lock, so two appenders
  // using the same byte cannot take the same number.
  readExactly(table_, 4, count, sizeof count);
  const std::uint32_t recno = getLe32(count) + 1;
  // A 0x1A byte follows the new last record; the next append writes its record over it.
  record.push_back('\x1A');
  writeExactly(table_, recordOffset(recno), record.data(), record.size());
  const std::uint8_t newCount[4] = {static_cast<std::uint8_t>(recno), static_cast<std::uint8_t>(recno >> 8),
                                    static_cast<std::uint8_t>(recno >> 16), static_cast<std::uint8_t>(recno >> 24)};
  writeExactly(table_, 4, newCount, sizeof newCount);
  return recno;
}

void FoxProPeer::bump(std::uint32_t recno, const std::string& counter, const std::string& memoField, const std::string& memo) {
  // The record is read, changed and written back under its lock, so an increment from another
  // writer on the same byte cannot be lost. writeMemo takes the memo lock inside this one.
  ScopedByte lock(table_, recordLockOffset(recno));
  std::string record(recordLength_, ' ');
  readExactly(table_, recordOffset(recno), record.data(), record.size());
  const Field& count = fields_.at(counter);
  // std::stol throws if the counter text holds no number. The result is right-aligned to the
  // field's width.
  const long value = std::stol(record.substr(count.offset, count.width)) + 1;
  record.replace(count.offset, count.width, fmt::format("{:>{}}", value, count.width));
  const Field& note = fields_.at(memoField);
  // The memo field now points at a new memo's block, and the blocks of the old memo are left as
  // they were.
  record.replace(note.offset, note.width, fmt::format("{:>10}", writeMemo(memo)));
  writeExactly(table_, recordOffset(recno), record.data(), record.size());
}

}  // namespace xbase::testing
