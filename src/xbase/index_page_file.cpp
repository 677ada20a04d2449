#include "index_page_file.h"

#include <chrono>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "bytes.h"
#include "xbase/error.h"

namespace xbase {

namespace {

// How long an update waits for another process's update to finish.
constexpr auto kUpdateLockWait = std::chrono::seconds(10);

bool noPage(std::uint32_t offset) { return offset == 0 || offset == cdx::kNoPage; }

}  // namespace

IndexPageFile::IndexPageFile(std::unique_ptr<File> file, bool shared) : file_(std::move(file)), shared_(shared) {
  std::uint64_t size = file_->size();
  if (size > 0xFFFFFE00u) throw Error(ErrorKind::Corrupt, fmt::format("{}: index file too large", file_->path()));
  end_ = static_cast<std::uint32_t>(size);
  if (end_ >= cdx::kHeaderSize) takeStamp(readStamp());
  checked_ = !shared_;
}

IndexPageFile::~IndexPageFile() {
  try {
    flush();
  } catch (const Error&) {
    // The counter stays odd: the next open sees the cut-short changes and rebuilds.
  }
  if (locked_) file_->unlock(cdx::kUpdateLockOffset, cdx::kUpdateLockLength);
}

void IndexPageFile::deferWrites() {
  if (shared_) throw Error(ErrorKind::InvalidArgument, fmt::format("{}: a shared index writes every change", file_->path()));
  deferred_ = true;
}

void IndexPageFile::flush() {
  if (!markedUnderWay_) return;
  commit();
  markedUnderWay_ = false;
}

void IndexPageFile::initialize() {
  nodes_.clear();
  headers_.clear();
  dirtyNodes_.clear();
  // Not cut to nothing: other processes may be looking at the head (viewHead);
  // the old header stays until the commit rewrites it, under the update lock.
  if (file_->size() > cdx::kHeaderSize) file_->truncate(cdx::kHeaderSize);
  end_ = cdx::kHeaderSize;
  interrupted_ = false;
  forgiven_ = false;
  headers_[0] = IndexHeader{};
  bytes::putBe32(&headers_[0][cdx::header::kCounter], counter_);
  dirtyHeaders_.insert(0);
}

void IndexPageFile::readRaw(std::uint32_t offset, std::uint8_t* buffer, std::size_t size) {
  if (cacheOnly_) throw CacheMissed{};
  ++stats_.reads;
  if (file_->readAt(offset, buffer, size) != size)
    throw Error(ErrorKind::Corrupt, fmt::format("{}: index page at offset {} lies past the end of the file", file_->path(), offset));
}

bool IndexPageFile::validPageOffset(std::uint32_t offset) const {
  return offset % cdx::kPageSize == 0 && offset >= cdx::kHeaderSize && offset + cdx::kPageSize <= end_;
}

const IndexHeader& IndexPageFile::header(std::uint32_t offset) {
  auto found = headers_.find(offset);
  if (found != headers_.end()) return found->second;
  if (offset % cdx::kPageSize != 0 || offset + cdx::kHeaderSize > end_)
    throw Error(ErrorKind::Corrupt, fmt::format("{}: tag header offset {} is outside the file", file_->path(), offset));
  IndexHeader raw;
  readRaw(offset, raw.data(), raw.size());
  return headers_.emplace(offset, raw).first->second;
}

IndexHeader& IndexPageFile::mutableHeader(std::uint32_t offset) {
  header(offset);
  dirtyHeaders_.insert(offset);
  return headers_[offset];
}

std::uint32_t IndexPageFile::allocateHeader() {
  std::uint32_t offset = end_;
  end_ += cdx::kHeaderSize;
  headers_[offset] = IndexHeader{};
  dirtyHeaders_.insert(offset);
  return offset;
}

IndexNode& IndexPageFile::node(std::uint32_t offset, int keyLength, char padByte) {
  if (IndexNode* found = cached(offset)) return *found;
  if (!validPageOffset(offset))
    throw Error(ErrorKind::Corrupt, fmt::format("{}: index page offset {} is outside the file", file_->path(), offset));
  IndexPage raw;
  readRaw(offset, raw.data(), raw.size());
  return store(offset, decodeNode(raw, keyLength, padByte, offset));
}

IndexNode* IndexPageFile::cached(std::uint32_t offset) const {
  std::size_t page = offset / cdx::kPageSize;
  return page < nodes_.size() ? nodes_[page].get() : nullptr;
}

IndexNode& IndexPageFile::store(std::uint32_t offset, IndexNode node) {
  std::size_t page = offset / cdx::kPageSize;
  if (page >= nodes_.size()) nodes_.resize(page + 1);
  nodes_[page] = std::make_unique<IndexNode>(std::move(node));
  return *nodes_[page];
}

void IndexPageFile::forget(std::uint32_t offset) {
  std::size_t page = offset / cdx::kPageSize;
  if (page < nodes_.size()) nodes_[page].reset();
}

std::uint32_t IndexPageFile::highestRecord() {
  IndexRead read(*this);
  return bytes::getLe32(&header(0)[cdx::header::kHighestRecord]);
}

void IndexPageFile::setHighestRecord(std::uint32_t recno) {
  if (bytes::getLe32(&header(0)[cdx::header::kHighestRecord]) == recno) return;
  bytes::putLe32(&mutableHeader(0)[cdx::header::kHighestRecord], recno);
}

void IndexPageFile::markDirty(std::uint32_t offset) {
  dirtyNodes_.insert(offset);
  ++stamp_;
}

std::uint32_t IndexPageFile::allocateNode(int keyLength, char padByte, std::uint16_t attributes) {
  std::uint32_t offset;
  IndexHeader& fileHeader = mutableHeader(0);
  std::uint32_t freeHead = bytes::getLe32(&fileHeader[cdx::header::kFreeList]);
  if (!noPage(freeHead) && validPageOffset(freeHead) && !cached(freeHead)) {
    offset = freeHead;
    std::uint32_t nextFree;
    if (auto pending = pendingFree_.find(offset); pending != pendingFree_.end()) {
      nextFree = bytes::getLe32(pending->second.data());
      pendingFree_.erase(pending);
    } else {
      std::uint8_t next[4];
      readRaw(offset, next, sizeof next);
      nextFree = bytes::getLe32(next);
    }
    bytes::putLe32(&fileHeader[cdx::header::kFreeList], validPageOffset(nextFree) ? nextFree : 0);
  } else {
    offset = end_;
    end_ += cdx::kPageSize;
  }
  IndexNode fresh;
  fresh.attributes = attributes;
  fresh.keyLength = keyLength;
  fresh.padByte = padByte;
  store(offset, std::move(fresh));
  markDirty(offset);
  return offset;
}

void IndexPageFile::freePage(std::uint32_t offset) {
  // A free page holds the next free page's offset in its first four bytes.
  IndexHeader& fileHeader = mutableHeader(0);
  forget(offset);
  dirtyNodes_.erase(offset);
  ++stamp_;
  IndexPage raw{};
  bytes::putLe32(raw.data(), bytes::getLe32(&fileHeader[cdx::header::kFreeList]));
  pendingFree_[offset] = raw;
  bytes::putLe32(&fileHeader[cdx::header::kFreeList], offset);
}

// One read from the counter to the mark.
IndexPageFile::Stamp IndexPageFile::readStamp() {
  constexpr std::size_t kSpan = cdx::header::kUnderWay + 4 - cdx::header::kCounter;
  std::uint8_t raw[kSpan];
  ++stats_.reads;
  if (file_->readAt(cdx::header::kCounter, raw, sizeof raw) != sizeof raw) return {};  // a file being created
  Stamp stamp;
  stamp.counter = bytes::getBe32(raw);
  stamp.underWay = bytes::getLe32(raw + cdx::header::kUnderWay - cdx::header::kCounter) == cdx::kUnderWayMark;
  return stamp;
}

IndexPageFile::Stamp IndexPageFile::viewStamp() {
  if (head_ == nullptr) head_ = file_->viewHead(cdx::header::kUnderWay + 4);
  if (head_ == nullptr) return readStamp();
  std::uint8_t raw[8];
  for (int i = 0; i < 4; ++i) {
    raw[i] = head_[cdx::header::kCounter + i];
    raw[4 + i] = head_[cdx::header::kUnderWay + i];
  }
  Stamp stamp;
  stamp.counter = bytes::getBe32(raw);
  stamp.underWay = bytes::getLe32(raw + 4) == cdx::kUnderWayMark;
  return stamp;
}

void IndexPageFile::takeStamp(const Stamp& stamp) {
  counter_ = stamp.counter;
  interrupted_ = stamp.underWay;
}

void IndexPageFile::writeCounter(std::uint32_t value) {
  std::uint8_t raw[4];
  bytes::putBe32(raw, value);
  ++stats_.writes;
  file_->writeAt(cdx::header::kCounter, raw, sizeof raw);
  auto found = headers_.find(0);
  if (found != headers_.end()) bytes::putBe32(&found->second[cdx::header::kCounter], value);
}

void IndexPageFile::writeUnderWay(bool underWay) {
  std::uint8_t raw[4];
  bytes::putLe32(raw, underWay ? cdx::kUnderWayMark : 0u);
  ++stats_.writes;
  file_->writeAt(cdx::header::kUnderWay, raw, sizeof raw);
  auto found = headers_.find(0);
  if (found != headers_.end()) std::copy(raw, raw + sizeof raw, &found->second[cdx::header::kUnderWay]);
}

bool IndexPageFile::updateInterrupted() {
  IndexRead read(*this);  // a shared file's writer finishes first
  return end_ >= cdx::kHeaderSize && readStamp().underWay;
}

void IndexPageFile::commit() {
  std::size_t pages = dirtyNodes_.size() + dirtyHeaders_.size() + pendingFree_.size();
  if (pages == 0 && !markedUnderWay_) return;
  std::uint32_t committed = counter_ + 1u;
  bool headerZeroDirty = dirtyHeaders_.contains(0);
  try {
    // One page: the new counter goes first, so a cut before the page leaves the
    // old content under a counter that still tells other processes to re-read.
    // Several pages: the mark tells that the update is under way until the end.
    bool severalPages = pages > 1 || markedUnderWay_;
    if (!severalPages)
      writeCounter(committed);
    else if (!markedUnderWay_)
      writeUnderWay(true);
    // Pages in file order, adjacent ones in one write.
    std::map<std::uint32_t, IndexPage> encoded;
    for (std::uint32_t offset : dirtyNodes_) {
      if (IndexNode* found = cached(offset)) encoded[offset] = encodeNode(*found);
    }
    for (auto& [offset, raw] : pendingFree_) encoded[offset] = raw;
    std::vector<std::uint8_t> run;
    std::uint32_t runStart = 0;
    auto flushRun = [&] {
      if (run.empty()) return;
      ++stats_.writes;
      file_->writeAt(runStart, run.data(), run.size());
      run.clear();
    };
    for (auto& [offset, raw] : encoded) {
      if (!run.empty() && runStart + run.size() != offset) flushRun();
      if (run.empty()) runStart = offset;
      run.insert(run.end(), raw.begin(), raw.end());
    }
    flushRun();
    for (std::uint32_t offset : dirtyHeaders_) {
      if (offset == 0) continue;
      ++stats_.writes;
      file_->writeAt(offset, headers_[offset].data(), cdx::kHeaderSize);
    }
    if (!severalPages) {
      if (headerZeroDirty) {
        ++stats_.writes;
        file_->writeAt(0, headers_[0].data(), cdx::kHeaderSize);
      }
    } else if (headerZeroDirty) {
      IndexHeader& fileHeader = headers_[0];
      bytes::putBe32(&fileHeader[cdx::header::kCounter], committed);
      bytes::putLe32(&fileHeader[cdx::header::kUnderWay], 0);
      ++stats_.writes;
      file_->writeAt(0, fileHeader.data(), cdx::kHeaderSize);
    } else {
      writeCounter(committed);
      writeUnderWay(false);
    }
  } catch (...) {
    discardCache();
    throw;
  }
  counter_ = committed;
  markedUnderWay_ = false;
  dirtyNodes_.clear();
  dirtyHeaders_.clear();
  pendingFree_.clear();
}

void IndexPageFile::markUnderWay() {
  if (markedUnderWay_) return;
  writeUnderWay(true);
  markedUnderWay_ = true;
}

void IndexPageFile::discardCache() {
  // Changes cut short are forgotten; a mark they left on disk stays.
  markedUnderWay_ = false;
  checked_ = !shared_;
  nodes_.clear();
  headers_.clear();
  dirtyNodes_.clear();
  dirtyHeaders_.clear();
  pendingFree_.clear();
  ++generation_;
  ++stamp_;
  std::uint64_t size = file_->size();
  end_ = static_cast<std::uint32_t>(size);
  takeStamp(end_ >= cdx::kHeaderSize ? readStamp() : Stamp{});
}

void IndexPageFile::refresh() {
  if (updateDepth_ > 0) return;
  if (shared_ && readDepth_ == 0) {
    read([] { return true; });  // checks the counter, under the lock when it moved
    return;
  }
  checkCounter();
}

// Under a lock (or with the file to ourselves): a changed counter means another
// process wrote, the mark that an update was cut short. The first check under
// the lock also compares the size: the size and counter learned without a lock
// may straddle another process's commit (its new counter, but the file not yet
// grown), and a page past that stale end would look like damage. From then on
// every writer moves the counter with every change.
void IndexPageFile::checkCounter() {
  if (shared_) {
    const Stamp stamp = readStamp();
    if (stamp.counter != counter_ || stamp.underWay != interrupted_ || (!checked_ && file_->size() != end_))
      discardCache();
    checked_ = true;
  }
  if (interrupted_ && !forgiven_)
    throw Error(ErrorKind::Corrupt, fmt::format("{}: an index update was interrupted", file_->path()));
}

bool IndexPageFile::tryCacheOnly() {
  if (!checked_) return false;
  const Stamp stamp = viewStamp();
  if (stamp.counter != counter_ || stamp.underWay) return false;
  readDepth_ = 1;
  cacheOnly_ = true;
  return true;
}

void IndexPageFile::lockUpdateByte(LockKind kind) {
  auto deadline = std::chrono::steady_clock::now() + kUpdateLockWait;
  while (!file_->tryLock(cdx::kUpdateLockOffset, cdx::kUpdateLockLength, kind)) {
    if (std::chrono::steady_clock::now() > deadline)
      throw Error(ErrorKind::Locked, fmt::format("{}: index is being updated by another process", file_->path()));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void IndexPageFile::beginRead() {
  if (!shared_ || updateDepth_ > 0 || readDepth_++ > 0) return;
  try {
    lockUpdateByte(LockKind::Shared);
    readLocked_ = true;
    checkCounter();
  } catch (...) {
    endRead();
    throw;
  }
}

void IndexPageFile::endRead() noexcept {
  if (!shared_ || updateDepth_ > 0 || readDepth_ == 0) return;
  if (--readDepth_ > 0) return;
  if (readLocked_) file_->unlock(cdx::kUpdateLockOffset, cdx::kUpdateLockLength);
  readLocked_ = false;
  cacheOnly_ = false;
}

IndexRead::IndexRead(IndexPageFile& file) : file_(file) { file_.beginRead(); }
IndexRead::~IndexRead() { file_.endRead(); }

void IndexPageFile::beginUpdate() {
  if (updateDepth_ > 0) {
    ++updateDepth_;
    return;
  }
  if (shared_) {
    // Taking the update lock replaces a read lock this file may hold.
    lockUpdateByte(LockKind::Exclusive);
    locked_ = true;
  }
  try {
    checkCounter();
  } catch (...) {
    releaseUpdateLock();
    throw;
  }
  updateDepth_ = 1;
}

void IndexPageFile::endUpdate() {
  if (--updateDepth_ > 0) return;
  try {
    if (deferred_) {
      if (!markedUnderWay_ && dirtyNodes_.size() + dirtyHeaders_.size() + pendingFree_.size() > 0) {
        writeUnderWay(true);
        markedUnderWay_ = true;
      }
      return;
    }
    commit();
  } catch (...) {
    releaseUpdateLock();
    throw;
  }
  releaseUpdateLock();
}

void IndexPageFile::abandonUpdate() noexcept {
  if (--updateDepth_ > 0) return;
  try {
    discardCache();
  } catch (const Error&) {
    // The next access reads the file again and reports what it finds.
  }
  releaseUpdateLock();
}

// Back to the read lock when a read is still under way around the update.
void IndexPageFile::releaseUpdateLock() noexcept {
  if (!locked_) return;
  locked_ = false;
  if (readLocked_ && file_->tryLock(cdx::kUpdateLockOffset, cdx::kUpdateLockLength, LockKind::Shared)) return;
  readLocked_ = false;
  file_->unlock(cdx::kUpdateLockOffset, cdx::kUpdateLockLength);
}

}  // namespace xbase
