// The real file system. Byte-range locks are Linux open-file-description locks
// (F_OFD_SETLK): they belong to the open file, so two opens of one table in one
// process exclude each other, and closing one descriptor drops no other's lock
// (as classic fcntl locks would). They still conflict with other programs'
// classic fcntl locks. Whole-file locks are flock(), also per open file.

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <strings.h>

#include <fmt/format.h>

#include "xbase/error.h"
#include "xbase/file.h"

namespace xbase {

namespace {

// errno is saved first because building the message could change it. ENOENT maps to NotFound and
// every other code to Io.
[[noreturn]] void throwErrno(const std::string& what, const std::string& path) {
  const int code = errno;
  const ErrorKind kind = (code == ENOENT) ? ErrorKind::NotFound : ErrorKind::Io;
  throw Error(kind, fmt::format("{} {}: {}", what, path, std::strerror(code)));
}

class HostFile final : public File {
 public:
  HostFile(std::string path, int fd) : File(std::move(path)), fd_(fd) {}
  ~HostFile() override {
    if (view_ != nullptr) ::munmap(view_, viewLength_);
    ::close(fd_);
  }
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  // The loop repeats because pread may return fewer bytes than asked. A return of 0 means end of
  // file, so the result can fall short of size and callers must check it.
  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t size) override {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        throwErrno("cannot read", path());
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

  // Interrupted and partial pwrites are retried until every byte is written. Unlike readAt it
  // never returns short, and a thrown failure may leave part of the data written.
  void writeAt(std::uint64_t offset, const void* data, std::size_t size) override {
    const auto* in = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pwrite(fd_, in + done, size - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        throwErrno("cannot write", path());
      }
      done += static_cast<std::size_t>(n);
    }
  }

  std::uint64_t size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throwErrno("cannot stat", path());
    return static_cast<std::uint64_t>(st.st_size);
  }

  void truncate(std::uint64_t newSize) override {
    if (::ftruncate(fd_, static_cast<off_t>(newSize)) != 0) throwErrno("cannot truncate", path());
  }

  void sync() override {
    // fdatasync flushes the data and the metadata needed to read it back, but not, for example,
    // timestamps.
    if (::fdatasync(fd_) != 0) throwErrno("cannot sync", path());
  }

  bool tryLock(std::uint64_t offset, std::uint64_t length, LockKind kind) override {
    struct flock lock {};
    lock.l_type = (kind == LockKind::Shared) ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(offset);
    // By fcntl's rules a length of 0 covers from offset to end of file and beyond.
    lock.l_len = static_cast<off_t>(length);
    // The call does not block: a conflicting lock makes it return false at once, leaving any retry
    // to the caller.
    if (::fcntl(fd_, F_OFD_SETLK, &lock) == 0) return true;
    if (errno == EAGAIN || errno == EACCES) return false;
    throwErrno("cannot lock", path());
  }

  // Unlock errors are ignored.
  void unlock(std::uint64_t offset, std::uint64_t length) override {
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(offset);
    lock.l_len = static_cast<off_t>(length);
    ::fcntl(fd_, F_OFD_SETLK, &lock);
  }

  bool tryLockWhole(LockKind kind) override {
    // LOCK_NB makes flock fail with EWOULDBLOCK instead of waiting, and EINTR is retried.
    const int operation = (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    while (::flock(fd_, operation) != 0) {
      if (errno == EINTR) continue;
      if (errno == EWOULDBLOCK) return false;
      throwErrno("cannot lock", path());
    }
    return true;
  }

  void unlockWhole() override { ::flock(fd_, LOCK_UN); }

  // A shared read-only mapping: the page cache the writes of every process go to.
  const volatile std::uint8_t* viewHead(std::size_t length) override {
    if (view_ == nullptr) {
      // No mapping is made of a file shorter than the length asked, because touching mapped pages
      // past end of file faults.
      if (size() < length) return nullptr;
      void* mapped = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd_, 0);
      if (mapped == MAP_FAILED) return nullptr;
      view_ = mapped;
      viewLength_ = length;
    }
    // The first successful call fixes the mapped length. A later call asking for more gets nullptr
    // instead of a remap.
    return length <= viewLength_ ? static_cast<const volatile std::uint8_t*>(view_) : nullptr;
  }

 private:
  int fd_;
  void* view_ = nullptr;
  std::size_t viewLength_ = 0;
};

class HostFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    // O_CLOEXEC keeps the descriptor from passing to programs started with exec.
    int flags = O_CLOEXEC;
    switch (mode) {
      case OpenMode::ReadOnly: flags |= O_RDONLY; break;
      case OpenMode::ReadWrite: flags |= O_RDWR; break;
      // O_EXCL makes CreateNew fail when the file already exists.
      case OpenMode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL; break;
      case OpenMode::CreateTruncate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    }
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) throwErrno("cannot open", path);
    return std::make_unique<HostFile>(path, fd);
  }

  bool exists(const std::string& path) override {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
  }

  void remove(const std::string& path) override {
    // Removing a file that is already gone is not an error.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throwErrno("cannot remove", path);
  }

  void rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) throwErrno("cannot rename", from);
  }

  // An existing path is returned as given. Otherwise its folder is searched for a name equal
  // except for letter case, and the first match is returned. The path comes back unchanged when
  // nothing matches or the folder cannot be read. Only the last component is matched without
  // regard to case.
  std::string resolveCase(const std::string& path) override {
    if (exists(path)) return path;
    const auto slash = path.find_last_of('/');
    // A path like "/T.DBF" has its slash at 0, so the folder becomes "/" rather than empty.
    const std::string folder = (slash == std::string::npos) ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const std::string name = (slash == std::string::npos) ? path : path.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return path;
    std::string found = path;
    while (const dirent* entry = ::readdir(dir)) {
      if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
        found = (slash == std::string::npos) ? std::string(entry->d_name) : path.substr(0, slash + 1) + entry->d_name;
        break;
      }
    }
    ::closedir(dir);
    return found;
  }
};

}  // namespace

FileSystem& hostFileSystem() {
  // A single shared instance is built on first use, and C++ makes that initialisation thread-safe.
  static HostFileSystem fileSystem;
  return fileSystem;
}

}  // namespace xbase
