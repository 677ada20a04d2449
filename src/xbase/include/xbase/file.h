#pragma once
// All file access of the engine goes through these two interfaces, so tests can
// put tables in memory or make the Nth write fail and check what survives.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace xbase {

enum class OpenMode {
  ReadOnly,
  ReadWrite,      // the file must exist
  CreateNew,      // fails when the file exists
  CreateTruncate  // creates or empties
};

enum class LockKind { Shared, Exclusive };

class File {
 public:
  virtual ~File() = default;

  // Reads up to `size` bytes at `offset`; returns how many were read (fewer only at end of file).
  virtual std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t size) = 0;
  // Writes all bytes or throws xbase::Error(Io).
  virtual void writeAt(std::uint64_t offset, const void* data, std::size_t size) = 0;
  virtual std::uint64_t size() = 0;
  virtual void truncate(std::uint64_t size) = 0;
  virtual void sync() = 0;

  // Byte-range locks as xBase engines place them (often beyond the end of the file).
  // Non-blocking: false when another holder conflicts. Locks belong to this open
  // file, not to the process, so two opens in one process exclude each other too.
  virtual bool tryLock(std::uint64_t offset, std::uint64_t length, LockKind kind) = 0;
  virtual void unlock(std::uint64_t offset, std::uint64_t length) = 0;
  // A whole-file lock of the BSD flock() kind, which Linux keeps apart from the
  // byte-range locks: engines that emulate DOS share modes with flock() see
  // only this one. Non-blocking like tryLock; it too belongs to this open file.
  virtual bool tryLockWhole(LockKind kind) = 0;
  virtual void unlockWhole() = 0;

  // The file's first `length` bytes as memory that follows every write to the
  // file on this machine, for a check that must cost no system call; null where
  // there is none (a shorter file, or a kind of file without one). The file must
  // not be cut to nothing while the view is in use.
  virtual const volatile std::uint8_t* viewHead(std::size_t length) {
    (void)length;
    return nullptr;
  }

  const std::string& path() const { return path_; }

 protected:
  explicit File(std::string path) : path_(std::move(path)) {}

 private:
  std::string path_;
};

// Host paths here are plain host paths: drive letters and case are the
// platform layer's business, not the engine's.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode) = 0;
  virtual bool exists(const std::string& path) = 0;
  virtual void remove(const std::string& path) = 0;  // a missing file is not an error
  virtual void rename(const std::string& from, const std::string& to) = 0;  // replaces `to`
  // Finds an existing file whose name matches `path`'s last component without
  // regard to case ("Temp.cdx" finds "TEMP.CDX"); returns `path` itself when none.
  virtual std::string resolveCase(const std::string& path) = 0;
};

// The real file system (POSIX calls, open-file-description locks).
FileSystem& hostFileSystem();

}  // namespace xbase
