#pragma once
// The FPT memo store of one table.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "xbase/file.h"

namespace xbase {

class UnitCipher;

class MemoFile {
 public:
  // Opens and checks an existing memo file. Throws Error(Corrupt) for a bad header.
  static std::unique_ptr<MemoFile> open(FileSystem& fs, const std::string& path, bool writable);
  // Creates (or empties) a memo file with 64-byte blocks.
  static std::unique_ptr<MemoFile> create(FileSystem& fs, const std::string& path);

  // Encrypted tables: memo data is encrypted under `cipher` (not owned; null for
  // none), one unit per memo with its first block as the unit number, padded to
  // the cipher's minimum unit.
  void setCipher(const UnitCipher* cipher) { cipher_ = cipher; }

  // The memo at `block`. Throws Error(Corrupt) when it points outside the file.
  std::string read(std::uint32_t block);
  // The type word of the memo at `block` (fpt::kTypePicture, kTypeText or
  // kTypeObject in a sound memo). REQUIRES: read(block) succeeded.
  std::uint32_t typeAt(std::uint32_t block);

  // Stores `data` and answers its block: `oldBlock` itself when it held a memo
  // whose blocks are big enough, else a newly appended block. `shared` takes the
  // allocation lock around the append (retrying `lockTries` times).
  std::uint32_t write(std::uint32_t oldBlock, const std::string& data, std::uint32_t type, bool shared,
                      int lockTries);

  // Drops every memo (zap).
  void clear();

  std::uint32_t blockSize() const { return blockSize_; }
  // The blocks a memo of `length` bytes takes, its block header included.
  std::uint32_t blocksTaken(std::uint64_t length) const { return blocksFor(storedLength(length)); }
  File& file() { return *file_; }

 private:
  MemoFile(std::unique_ptr<File> file, std::uint32_t blockSize);
  std::uint32_t firstDataBlock() const;
  std::uint32_t readNextFree();
  void lockAllocation(int lockTries);
  void unlockAllocation();
  std::uint32_t blocksFor(std::uint64_t length) const;
  std::uint64_t storedLength(std::uint64_t length) const;

  std::unique_ptr<File> file_;
  std::uint32_t blockSize_;
  const UnitCipher* cipher_ = nullptr;
};

}  // namespace xbase
