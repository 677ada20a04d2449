/*
 * Wraps another file system so tests can make a chosen change or read fail with an Io Error.
 * Creates, removes, renames, writes and truncates each pass through beforeChange and are counted
 * there, and reads pass through beforeRead. The fail and crash setters arm a target relative to
 * the current count, so they must be called before the operations meant to fail, and heal disarms
 * every target.
 */
#include "xbase/faulty_file_system.h"

#include "xbase/error.h"

namespace xbase {

namespace {

class FaultyFile final : public File {
 public:
  FaultyFile(FaultyFileSystem& owner, std::unique_ptr<File> inner)
      : File(inner->path()), owner_(owner), inner_(std::move(inner)) {}

  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t size) override {
    owner_.beforeRead(path());
    return inner_->readAt(offset, buffer, size);
  }
  void writeAt(std::uint64_t offset, const void* data, std::size_t size) override {
    try {
      owner_.beforeChange("write " + path());
    } catch (const Error&) {
      // The failed write can still leave a torn prefix. With Cut::FirstHalf on the first failing
      // change, size / 2 bytes (5 of 11, say) reach the inner file before the error is rethrown.
      if (const std::size_t kept = owner_.bytesOfFailedWrite(size); kept > 0) inner_->writeAt(offset, data, kept);
      throw;
    }
    inner_->writeAt(offset, data, size);
  }
  std::uint64_t size() override { return inner_->size(); }
  void truncate(std::uint64_t newSize) override {
    owner_.beforeChange("truncate " + path());
    inner_->truncate(newSize);
  }
  void sync() override { inner_->sync(); }
  bool tryLock(std::uint64_t offset, std::uint64_t length, LockKind kind) override {
    return inner_->tryLock(offset, length, kind);
  }
  void unlock(std::uint64_t offset, std::uint64_t length) override { inner_->unlock(offset, length); }
  bool tryLockWhole(LockKind kind) override { return inner_->tryLockWhole(kind); }
  void unlockWhole() override { inner_->unlockWhole(); }

 private:
  FaultyFileSystem& owner_;
  std::unique_ptr<File> inner_;
};

}  // namespace

void FaultyFileSystem::failChange(std::uint64_t n, Cut cut) {
  // n counts from now: with 3 changes already done, failChange(1) fails only the fourth change.
  failAt_ = changes_ + n;
  cut_ = cut;
}

void FaultyFileSystem::crashAtChange(std::uint64_t n, Cut cut) {
  crashAt_ = changes_ + n;
  cut_ = cut;
}

void FaultyFileSystem::failRead(std::uint64_t n) { failReadAt_ = reads_ + n; }

void FaultyFileSystem::heal() {
  failAt_.reset();
  crashAt_.reset();
  failReadAt_.reset();
  cut_ = Cut::Nothing;
}

void FaultyFileSystem::beforeChange(const std::string& what) {
  ++changes_;
  // A fail target fires on exactly one change. A crash target uses >=, so that change and every
  // later one fail until heal.
  if ((failAt_ && changes_ == *failAt_) || (crashAt_ && changes_ >= *crashAt_)) {
    throw Error(ErrorKind::Io, "injected failure: " + what);
  }
}

std::size_t FaultyFileSystem::bytesOfFailedWrite(std::size_t size) const {
  // Only the change that fails first is cut; after a crash nothing reaches the disk.
  const bool first = (failAt_ && changes_ == *failAt_) || (crashAt_ && changes_ == *crashAt_);
  return first && cut_ == Cut::FirstHalf ? size / 2 : 0;
}

void FaultyFileSystem::beforeRead(const std::string& what) {
  ++reads_;
  if (failReadAt_ && reads_ == *failReadAt_) throw Error(ErrorKind::Io, "injected failure: read " + what);
}

std::unique_ptr<File> FaultyFileSystem::open(const std::string& path, OpenMode mode) {
  // Only the creating modes count as a change, so a ReadOnly or ReadWrite open is never failed.
  if (mode == OpenMode::CreateNew || mode == OpenMode::CreateTruncate) beforeChange("create " + path);
  return std::make_unique<FaultyFile>(*this, inner_.open(path, mode));
}

void FaultyFileSystem::remove(const std::string& path) {
  beforeChange("remove " + path);
  inner_.remove(path);
}

void FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  beforeChange("rename " + from);
  inner_.rename(from, to);
}

}  // namespace xbase
