/*
 * Keeps whole files in memory as byte vectors in a map from path to a shared Node, so every File
 * opened on one path reads and writes the same bytes and sees the same locks. open picks or
 * creates the Node by mode and wraps it in a MemoryFile. rename and remove only change map keys,
 * so files already open keep working on their Node. Byte-range locks and whole-file locks sit in
 * separate lists on the Node, each entry tagged with the MemoryFile that took it.
 */
#include "xbase/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "xbase/error.h"

namespace xbase {

// Held both by the map entry and by each MemoryFile open on it, so its bytes and locks outlive a
// remove or rename of its path for as long as a handle is open.
struct MemoryFileSystem::Node {
  struct Lock {
    // The address of the MemoryFile that took the lock, compared only for identity.
    const void* owner;
    std::uint64_t offset;
    std::uint64_t length;
    LockKind kind;
  };
  std::vector<std::uint8_t> data;
  std::vector<Lock> locks;
  std::vector<Lock> wholeLocks;  // flock() kind: offset and length unused
};

namespace {

class MemoryFile final : public File {
 public:
  MemoryFile(std::string path, std::shared_ptr<MemoryFileSystem::Node> node, bool writable)
      : File(std::move(path)), node_(std::move(node)), writable_(writable) {}
  // Drops only this handle's range and whole-file locks, so other handles on the same Node keep
  // theirs.
  ~MemoryFile() override {
    auto& locks = node_->locks;
    locks.erase(std::remove_if(locks.begin(), locks.end(), [this](const auto& l) { return l.owner == this; }),
                locks.end());
    unlockWhole();
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t size) override {
    const auto& data = node_->data;
    // A read at or past the end gives 0, and one that straddles the end is cut short: with 10
    // bytes, offset 8 and size 5, n is 2.
    if (offset >= data.size()) return 0;
    const std::size_t n = std::min<std::uint64_t>(size, data.size() - offset);
    std::memcpy(buffer, data.data() + offset, n);
    return n;
  }

  void writeAt(std::uint64_t offset, const void* bytes, std::size_t size) override {
    if (!writable_) throw Error(ErrorKind::Io, "cannot write " + path() + ": opened read-only");
    auto& data = node_->data;
    // Writing past the end grows the vector and the gap reads as zeros: with 4 bytes, writing 2 at
    // offset 10 makes 12 bytes, with 4 to 9 zero.
    if (data.size() < offset + size) data.resize(offset + size);
    if (size > 0) std::memcpy(data.data() + offset, bytes, size);
  }

  std::uint64_t size() override { return node_->data.size(); }
  void truncate(std::uint64_t newSize) override { node_->data.resize(newSize); }
  void sync() override {}

  bool tryLock(std::uint64_t offset, std::uint64_t length, LockKind kind) override {
    for (const auto& l : node_->locks) {
      // Half-open ranges: [0,10) and [10,20) do not overlap, and a zero-length range overlaps
      // nothing.
      const bool overlaps = l.offset < offset + length && offset < l.offset + l.length;
      // A handle never conflicts with its own locks; two shared locks coexist, and an exclusive
      // lock on either side conflicts.
      if (l.owner != this && overlaps && (kind == LockKind::Exclusive || l.kind == LockKind::Exclusive)) return false;
    }
    // Dropping this handle's lock on exactly the same range first lets a shared lock become
    // exclusive (or back) without a second entry; its locks on other ranges stay.
    unlock(offset, length);
    node_->locks.push_back({this, offset, length, kind});
    return true;
  }

  // Only an entry with the same offset and length is removed; unlocking part of a locked range
  // leaves the lock in place.
  void unlock(std::uint64_t offset, std::uint64_t length) override {
    auto& locks = node_->locks;
    locks.erase(std::remove_if(locks.begin(), locks.end(),
                               [&](const auto& l) { return l.owner == this && l.offset == offset && l.length == length; }),
                locks.end());
  }

  // The same rule as tryLock without ranges: any whole-file lock held by another handle blocks an
  // exclusive request, and an exclusive one blocks all.
  bool tryLockWhole(LockKind kind) override {
    for (const auto& l : node_->wholeLocks) {
      if (l.owner != this && (kind == LockKind::Exclusive || l.kind == LockKind::Exclusive)) return false;
    }
    unlockWhole();
    node_->wholeLocks.push_back({this, 0, 0, kind});
    return true;
  }

  void unlockWhole() override {
    auto& locks = node_->wholeLocks;
    locks.erase(std::remove_if(locks.begin(), locks.end(), [this](const auto& l) { return l.owner == this; }), locks.end());
  }

 private:
  std::shared_ptr<MemoryFileSystem::Node> node_;
  bool writable_;
};

}  // namespace

// ReadOnly and ReadWrite need the file to exist, CreateNew needs it absent, and CreateTruncate
// takes either. Every mode but ReadOnly gives a writable handle.
std::unique_ptr<File> MemoryFileSystem::open(const std::string& path, OpenMode mode) {
  auto it = files_.find(path);
  switch (mode) {
    case OpenMode::ReadOnly:
    case OpenMode::ReadWrite:
      if (it == files_.end()) throw Error(ErrorKind::NotFound, "cannot open " + path + ": no such file");
      break;
    case OpenMode::CreateNew:
      if (it != files_.end()) throw Error(ErrorKind::Io, "cannot create " + path + ": file exists");
      it = files_.emplace(path, std::make_shared<Node>()).first;
      break;
    case OpenMode::CreateTruncate:
      if (it == files_.end()) it = files_.emplace(path, std::make_shared<Node>()).first;
      // The existing Node is emptied rather than replaced, so handles already open on the path see
      // the empty file too.
      it->second->data.clear();
      break;
  }
  return std::make_unique<MemoryFile>(path, it->second, mode != OpenMode::ReadOnly);
}

bool MemoryFileSystem::exists(const std::string& path) { return files_.count(path) != 0; }

void MemoryFileSystem::remove(const std::string& path) { files_.erase(path); }

void MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  const auto it = files_.find(from);
  if (it == files_.end()) throw Error(ErrorKind::NotFound, "cannot rename " + from + ": no such file");
  auto node = it->second;
  files_.erase(it);
  // Any Node already at `to` is replaced; handles open on it keep the old bytes.
  files_[to] = std::move(node);
}

// Tries the exact path first, then a name in the same folder whose folder part matches exactly and
// whose last part matches ignoring case, e.g. "data/orders.dbf" finds "data/ORDERS.DBF". The first
// such name met is answered; with none, the path comes back unchanged.
std::string MemoryFileSystem::resolveCase(const std::string& path) {
  if (exists(path)) return path;
  const auto slash = path.find_last_of('/');
  const std::string folder = (slash == std::string::npos) ? "" : path.substr(0, slash + 1);
  for (const auto& [name, node] : files_) {
    if (name.size() == path.size() && name.compare(0, folder.size(), folder) == 0 &&
        ::strcasecmp(name.c_str() + folder.size(), path.c_str() + folder.size()) == 0) {
      return name;
    }
  }
  return path;
}

// Gives the stored bytes directly, so changes show through every handle open on that Node.
std::vector<std::uint8_t>& MemoryFileSystem::bytes(const std::string& path) {
  const auto it = files_.find(path);
  if (it == files_.end()) throw Error(ErrorKind::NotFound, "no such file " + path);
  return it->second->data;
}

// Puts a fresh Node at the path, so handles still open on an earlier Node there no longer share
// its bytes.
void MemoryFileSystem::put(const std::string& path, std::vector<std::uint8_t> content) {
  auto node = std::make_shared<Node>();
  node->data = std::move(content);
  files_[path] = std::move(node);
}

}  // namespace xbase
