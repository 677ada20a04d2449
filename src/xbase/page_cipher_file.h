#pragma once
// Index files of an encrypted table: every 512-byte page is one cipher unit
// (its page number the unit number), whatever the index code above reads or
// writes. The index layer stays as it is for plain tables and sees plaintext.
//
// Reads and writes that cover part of a page (the change counter in the file
// header) decrypt the whole page, and writes put back the whole page in one
// write. A page cut short at the end of the file reads as missing, which the
// index layer reports as corrupt and rebuilds.

#include <memory>
#include <string>

#include "unit_cipher.h"
#include "xbase/file.h"

namespace xbase {

class PageCipherFile final : public File {
 public:
  static constexpr std::uint64_t kPageSize = 512;

  PageCipherFile(std::unique_ptr<File> inner, const UnitCipher& cipher);

  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t size) override;
  void writeAt(std::uint64_t offset, const void* data, std::size_t size) override;
  std::uint64_t size() override { return inner_->size(); }
  void truncate(std::uint64_t size) override { inner_->truncate(size); }
  void sync() override { inner_->sync(); }
  bool tryLock(std::uint64_t offset, std::uint64_t length, LockKind kind) override {
    return inner_->tryLock(offset, length, kind);
  }
  void unlock(std::uint64_t offset, std::uint64_t length) override { inner_->unlock(offset, length); }
  bool tryLockWhole(LockKind kind) override { return inner_->tryLockWhole(kind); }
  void unlockWhole() override { inner_->unlockWhole(); }

 private:
  std::unique_ptr<File> inner_;
  const UnitCipher& cipher_;
};

// Opens every file as a PageCipherFile over `inner`; the rest passes through.
class PageCipherFileSystem final : public FileSystem {
 public:
  PageCipherFileSystem(FileSystem& inner, const UnitCipher& cipher) : inner_(inner), cipher_(cipher) {}

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    return std::make_unique<PageCipherFile>(inner_.open(path, mode), cipher_);
  }
  bool exists(const std::string& path) override { return inner_.exists(path); }
  void remove(const std::string& path) override { inner_.remove(path); }
  void rename(const std::string& from, const std::string& to) override { inner_.rename(from, to); }
  std::string resolveCase(const std::string& path) override { return inner_.resolveCase(path); }

 private:
  FileSystem& inner_;
  const UnitCipher& cipher_;
};

}  // namespace xbase
