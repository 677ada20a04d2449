#pragma once
// The pages of one open index file (a CDX bag or an IDX), cached decoded, and the
// order in which changes reach the disk.
//
// Changes collect in the cache until commit(), which adds one to the header's
// big-endian change counter. A change of one page writes the counter, then the
// page. A change of several pages first sets the "under way" mark in the file
// header, writes the pages (new pages before the pages that point to them), and
// finally the counter and the mark cleared. A reader that finds the mark set
// knows an update was cut short and rebuilds the index. Other engines write the
// counter too, never the mark, so any counter value is a sound index.
//
// Shared files: every change happens between beginUpdate() and endUpdate(), which
// hold an exclusive lock on a byte range of the index file. A read either holds
// a shared lock on it, or (read()) first tries the cache alone: when the counter
// on disk is the one the cache was read under and nobody's update is under way,
// the cached pages are the file as last committed, and a read that needs no
// other page is done without a lock. A read that needs a page from the disk
// starts again under the lock, which drops the cache when the counter moved.
// The counter is looked at through a view of the file's head where the file
// system gives one, so that a read from the cache makes no system call.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "cdx_node.h"
#include "xbase/file.h"

namespace xbase {

using IndexHeader = std::array<std::uint8_t, cdx::kHeaderSize>;

struct IndexFileStats {
  std::uint64_t reads = 0;   // read system calls
  std::uint64_t writes = 0;  // write system calls
};

class IndexPageFile;

// RAII bracket of one read of an index file.
class IndexRead {
 public:
  explicit IndexRead(IndexPageFile& file);
  ~IndexRead();
  IndexRead(const IndexRead&) = delete;
  IndexRead& operator=(const IndexRead&) = delete;

 private:
  IndexPageFile& file_;
};

class IndexPageFile {
 public:
  // `shared`: other processes may change the file while it is open.
  IndexPageFile(std::unique_ptr<File> file, bool shared);
  ~IndexPageFile();

  // Starts an empty file with a zeroed header at offset 0.
  void initialize();

  const IndexHeader& header(std::uint32_t offset);
  IndexHeader& mutableHeader(std::uint32_t offset);
  std::uint32_t allocateHeader();  // two fresh pages

  IndexNode& node(std::uint32_t offset, int keyLength, char padByte);
  void markDirty(std::uint32_t offset);
  // A new, empty node of the given kind, already dirty.
  std::uint32_t allocateNode(int keyLength, char padByte, std::uint16_t attributes);
  void freePage(std::uint32_t offset);

  // Bounds check for offsets read from the file.
  bool validPageOffset(std::uint32_t offset) const;

  // Reads of a shared file hold a shared lock on the update byte, so that they
  // never see another process's update half-written; nested calls are free.
  void beginRead();
  void endRead() noexcept;
  // Runs `body` (which only reads) as described at the top: from the cache
  // without a lock when the counter allows, else under the read lock.
  template <typename Body>
  auto read(Body body) -> decltype(body());
  // The highest record number indexed (file header offset 24).
  std::uint32_t highestRecord();
  void setHighestRecord(std::uint32_t recno);  // REQUIRES: inside an update

  void beginUpdate();  // locks (shared files) and refreshes
  void endUpdate();    // commits and unlocks
  // Leaves an update that failed: its uncommitted changes are forgotten.
  void abandonUpdate() noexcept;
  void commit();
  // Sets the "under way" mark on disk before a change elsewhere that this file
  // must follow (a table's edited record); the next commit clears it.
  // REQUIRES: inside an update.
  void markUnderWay();
  // A file open to this process alone may keep its changes in the cache until
  // flush(): the mark is set before the first held change, so a process that
  // dies before flushing leaves an index that the next open rebuilds.
  // REQUIRES: not shared.
  void deferWrites();
  void flush();
  // Drops the cache when another process changed the file since we last looked.
  // Throws Error(Corrupt) when the file shows an interrupted update.
  void refresh();
  // Forgets every cached page (after a failed write the cache may be ahead of the disk).
  void discardCache();

  // Increments whenever the cache was dropped; positions remembered across
  // it must be found again.
  std::uint64_t generation() const { return generation_; }
  // Increments with every change to a cached page; a remembered position whose
  // stamp differs must be found again by its key.
  std::uint64_t changeStamp() const { return stamp_; }
  bool shared() const { return shared_; }
  bool updateInterrupted();  // the mark set on disk
  // Reads on although an update was cut short: only to salvage tag definitions,
  // or to replace the whole file (initialize).
  void forgiveInterruptedUpdate() { forgiven_ = true; }
  const IndexFileStats& stats() const { return stats_; }
  File& file() { return *file_; }

 private:
  // The counter and the mark as on disk.
  struct Stamp {
    std::uint32_t counter = 0;
    bool underWay = false;
  };
  // Thrown by a page read from the disk in a cache-only read: read() starts again under the lock.
  struct CacheMissed {};
  Stamp readStamp();
  Stamp viewStamp();
  void takeStamp(const Stamp& stamp);
  // Starts a read from the cache alone when the counter on disk allows it.
  bool tryCacheOnly();
  void lockUpdateByte(LockKind kind);
  void releaseUpdateLock() noexcept;
  void checkCounter();
  void writeCounter(std::uint32_t value);
  void writeUnderWay(bool underWay);
  void readRaw(std::uint32_t offset, std::uint8_t* buffer, std::size_t size);

  std::unique_ptr<File> file_;
  bool shared_;
  bool locked_ = false;
  int updateDepth_ = 0;
  int readDepth_ = 0;
  bool readLocked_ = false;
  bool cacheOnly_ = false;
  // The cache was last checked against the disk under the lock (or the file is ours alone).
  bool checked_ = false;
  bool deferred_ = false;
  bool markedUnderWay_ = false;
  bool interrupted_ = false;  // the mark was set when the cache was last loaded
  bool forgiven_ = false;
  std::uint32_t counter_ = 0;
  std::uint32_t end_ = 0;  // file length as the cache knows it
  const volatile std::uint8_t* head_ = nullptr;  // File::viewHead, once asked for
  std::uint64_t generation_ = 0;
  std::uint64_t stamp_ = 0;
  IndexNode* cached(std::uint32_t offset) const;
  IndexNode& store(std::uint32_t offset, IndexNode node);
  void forget(std::uint32_t offset);

  // Decoded pages by page number: a seek touches a few of them, so a lookup
  // must cost no more than an array index.
  std::vector<std::unique_ptr<IndexNode>> nodes_;
  std::map<std::uint32_t, IndexHeader> headers_;
  std::set<std::uint32_t> dirtyNodes_;
  std::set<std::uint32_t> dirtyHeaders_;
  std::map<std::uint32_t, IndexPage> pendingFree_;  // freed pages not yet written
  IndexFileStats stats_;
};

template <typename Body>
auto IndexPageFile::read(Body body) -> decltype(body()) {
  if (!shared_ || updateDepth_ > 0 || readDepth_ > 0 || !tryCacheOnly()) {
    IndexRead locked(*this);
    return body();
  }
  try {
    auto result = body();
    endRead();
    return result;
  } catch (const CacheMissed&) {
    endRead();
  } catch (...) {
    endRead();
    throw;
  }
  IndexRead locked(*this);
  return body();
}

}  // namespace xbase
