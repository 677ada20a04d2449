#pragma once
// A file system that fails on purpose, to prove that every operation leaves a
// table in its old or its new state. Wraps another file system; counts every
// change to the disk (write, truncate, rename, remove, create) across all files.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "xbase/file.h"

namespace xbase {

class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

  // What the failing change leaves on the disk when it is a write: nothing, or
  // the first half of its bytes (a write cut short; a one-byte write is whole
  // or absent). A failing truncate, rename, remove or create does nothing.
  enum class Cut { Nothing, FirstHalf };

  // The n-th change from now (1-based) throws Error(Io); later ones succeed.
  void failChange(std::uint64_t n, Cut cut = Cut::Nothing);
  // Every change from the n-th on (1-based) throws Error(Io); after the n-th
  // (cut as asked) none reaches the disk: it stays as a power cut at that
  // moment would leave it.
  void crashAtChange(std::uint64_t n, Cut cut = Cut::Nothing);
  // Fails the n-th read (1-based) from now.
  void failRead(std::uint64_t n);
  void heal();

  std::uint64_t changes() const { return changes_; }
  bool crashed() const { return crashAt_ && changes_ >= *crashAt_; }

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  bool exists(const std::string& path) override { return inner_.exists(path); }
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  std::string resolveCase(const std::string& path) override { return inner_.resolveCase(path); }

  // REQUIRES: called before each change; throws when that change must fail.
  void beforeChange(const std::string& what);
  void beforeRead(const std::string& what);
  // REQUIRES: beforeChange of a write of `size` bytes has just thrown. How
  // many of its first bytes still reach the disk.
  std::size_t bytesOfFailedWrite(std::size_t size) const;

 private:
  FileSystem& inner_;
  std::uint64_t changes_ = 0;
  std::uint64_t reads_ = 0;
  std::optional<std::uint64_t> failAt_;
  std::optional<std::uint64_t> crashAt_;
  std::optional<std::uint64_t> failReadAt_;
  Cut cut_ = Cut::Nothing;
};

}  // namespace xbase
