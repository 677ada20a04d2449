#pragma once
// A stand-in for another FoxPro-family engine writing the same files from its
// own process: a minimal DBF/FPT writer on raw POSIX calls that locks as such an
// engine does on Linux. Classic fcntl() locks: byte 0 of the memo file around
// memo allocation; on a table whose header (byte 28 bit 0x01) names a structural
// index, record locks at 0x7FFFFFFE - record number and the append lock at
// 0x7FFFFFFE; without one, 0x40000000 + the record's file offset and
// 0x40000000. Share modes through flock() on the table.

#include <cstdint>
#include <map>
#include <string>

namespace xbase::testing {

class FoxProPeer {
 public:
  // Opens the table and its memo file as a shared user (flock LOCK_SH).
  // Throws std::runtime_error when the table is held exclusively.
  FoxProPeer(const std::string& tablePath, const std::string& memoPath);
  ~FoxProPeer();
  FoxProPeer(const FoxProPeer&) = delete;
  FoxProPeer& operator=(const FoxProPeer&) = delete;

  // Appends a record: character fields by name, memo fields get the text as a
  // new memo. Returns its record number.
  std::uint32_t append(const std::map<std::string, std::string>& values);
  // Under the record's lock: adds one to numeric field `counter` and stores
  // `memo` as a new memo of memo field `memoField`.
  void bump(std::uint32_t recno, const std::string& counter, const std::string& memoField, const std::string& memo);

  // The lock bytes this engine would use for the table as it stands.
  std::uint64_t headerLockOffset() const;
  std::uint64_t recordLockOffset(std::uint32_t recno) const;

 private:
  struct Field {
    std::uint32_t offset;
    std::uint32_t width;
    char type;
  };
  std::uint32_t writeMemo(const std::string& text);
  std::uint64_t recordOffset(std::uint32_t recno) const;
  void readHeader();

  int table_ = -1;
  int memo_ = -1;
  bool structural_ = false;
  std::uint32_t headerLength_ = 0;
  std::uint32_t recordLength_ = 0;
  std::map<std::string, Field> fields_;
};

// Waits for a classic fcntl lock (F_SETLKW) on one byte of `fd`, or lets it go.
void lockByte(int fd, std::uint64_t offset, bool exclusive);
void unlockByte(int fd, std::uint64_t offset);

}  // namespace xbase::testing
