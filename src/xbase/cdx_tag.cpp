/*
 * Runs one tag of a compact index as a B+ tree of pages held by IndexPageFile: each interior entry
 * carries the greatest (key, record number) of its child's subtree, and pages of one level are
 * chained by left and right links. Searches descend from a root re-read from the tag header; a
 * Position remembers its leaf, index, entry and the file's change stamp, and next and prior search
 * again when the stamp has moved. Changes run inside an IndexUpdate, edit cached nodes, mark them
 * dirty, keep parents' maxima current, split overfull nodes and free emptied ones. build replaces
 * the whole tree from sorted entries, and checkStructure verifies those invariants.
 */
#include "cdx_tag.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include <fmt/format.h>

#include "bytes.h"
#include "xbase/error.h"

namespace xbase {

namespace {

using namespace cdx;

// Bounds every descent from the root; a page cycle would otherwise loop forever, so going deeper
// is reported as corruption.
constexpr int kMaxDepth = 32;
constexpr int kMaxKeyLength = 240;

// Sibling links use both 0 and 0xFFFFFFFF for "no page".
bool noPage(std::uint32_t offset) { return offset == 0 || offset == kNoPage; }

// Ascending (key, recno) order; a shorter `key` compares as a prefix.
int compareEntry(std::string_view entryKey, std::uint32_t entryRecno, std::string_view key, std::uint32_t recno) {
  // memcmp reads key.size() bytes of entryKey, so callers cut key to the tag's key length first.
  // Searching "AB" in a 10-byte tag compares equal to every key beginning "AB", whatever its
  // record number.
  int c = std::memcmp(entryKey.data(), key.data(), key.size());
  if (c != 0) return c;
  if (key.size() < entryKey.size()) return 0;
  return entryRecno < recno ? -1 : (entryRecno > recno ? 1 : 0);
}

// The first entry of a node that `before` does not place ahead of the one sought
// (the node's count when every entry is ahead).
template <typename Before>
std::size_t firstNotBefore(const IndexNode& n, Before before) {
  // The predicate must be true for a leading run of entries and false after it; each caller's
  // predicate is, given the node's ascending order.
  std::size_t lo = 0, hi = n.count();
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (before(n.key(mid), n.recnos[mid]))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

std::string poolText(const IndexHeader& raw, int positionField, int lengthField) {
  std::size_t position = bytes::getLe16(&raw[static_cast<std::size_t>(positionField)]);
  std::size_t length = bytes::getLe16(&raw[static_cast<std::size_t>(lengthField)]);
  // An out-of-range position gives empty text; the length is clipped to the pool's end and the
  // text stops at the first NUL, so a missing terminator cannot read past the header.
  if (position >= static_cast<std::size_t>(header::kPoolSize)) return {};
  length = std::min(length, static_cast<std::size_t>(header::kPoolSize) - position);
  const char* text = reinterpret_cast<const char*>(&raw[header::kPool + position]);
  return std::string(text, strnlen(text, length));
}

}  // namespace

IndexUpdate::~IndexUpdate() noexcept(false) {
  // More exceptions in flight than uncaught_ records means the scope is left by a throw, so the
  // partial change is abandoned; otherwise endUpdate runs, and since the destructor is
  // noexcept(false) an error from it reaches the caller.
  if (std::uncaught_exceptions() > uncaught_)
    file_.abandonUpdate();
  else
    file_.endUpdate();
}

TagDefinition CompactTag::readDefinition(IndexPageFile& file, std::uint32_t headerOffset) {
  const IndexHeader& raw = file.header(headerOffset);
  TagDefinition definition;
  definition.keyLength = bytes::getLe16(&raw[header::kKeyLength]);
  std::uint8_t options = raw[header::kOptions];
  auto corruptHeader = [&](const std::string& what) {
    throw Error(ErrorKind::Corrupt, fmt::format("{}: tag header at {}: {}", file.file().path(), headerOffset, what));
  };
  // Keys of 1 to 240 bytes are accepted; anything else in the header is treated as damage.
  if (definition.keyLength < 1 || definition.keyLength > kMaxKeyLength)
    corruptHeader(fmt::format("bad key length {}", definition.keyLength));
  if ((options & option::kCompact) == 0) corruptHeader("not a compact index");
  definition.unique = (options & option::kUnique) != 0;
  // Only the value 1 means descending; any other value reads as ascending.
  definition.descending = bytes::getLe16(&raw[header::kDescending]) == 1;
  definition.keyExpression = poolText(raw, header::kKeyPosition, header::kKeyExprLength);
  // The FOR text is read only when its option bit is set, so a stale pool entry is ignored.
  if (options & option::kFor) definition.forExpression = poolText(raw, header::kForPosition, header::kForLength);
  return definition;
}

CompactTag::CompactTag(IndexPageFile& file, std::uint32_t headerOffset, std::string name, KeyType type)
    : file_(file), headerOffset_(headerOffset), name_(std::move(name)), keyType_(type), pad_(keyPadByte(type)) {
  TagDefinition definition = readDefinition(file_, headerOffset_);
  keyLength_ = definition.keyLength;
  unique_ = definition.unique;
  descending_ = definition.descending;
  keyExpression_ = std::move(definition.keyExpression);
  forExpression_ = std::move(definition.forExpression);
  // Checked at construction, so a header pointing outside the file fails here rather than on the
  // first search.
  if (!file_.validPageOffset(root())) corrupt("root page outside the file");
  // A nonzero fixedKeyLength means the key type has one possible length, which the header must
  // agree with.
  if (fixedKeyLength(type) != 0 && fixedKeyLength(type) != keyLength_)
    corrupt(fmt::format("key length {} does not fit the key expression's type", keyLength_));
}

void CompactTag::checkDefinition(const TagDefinition& definition) {
  if (definition.keyLength < 1 || definition.keyLength > kMaxKeyLength)
    throw Error(ErrorKind::InvalidArgument, fmt::format("key length {} is outside 1 to {}", definition.keyLength, kMaxKeyLength));
  // Each text needs its NUL: a 300-byte key expression and a 211-byte FOR expression need 513
  // bytes, one more than the pool holds.
  std::size_t poolNeeded = definition.keyExpression.size() + definition.forExpression.size() + 2;
  if (poolNeeded > static_cast<std::size_t>(header::kPoolSize))
    throw Error(ErrorKind::InvalidArgument, "key and FOR expressions are too long for a tag header");
}

void CompactTag::create(IndexPageFile& file, std::uint32_t headerOffset, const TagDefinition& definition,
                        std::uint8_t extraOptions) {
  checkDefinition(definition);
  IndexHeader& raw = file.mutableHeader(headerOffset);
  // The counter and free list survive the wipe below: the counter must keep counting so other
  // processes see a change, and the free list is the bag's when this is the file's first header.
  std::uint32_t counter = bytes::getLe32(&raw[header::kCounter]);
  std::uint32_t freeList = bytes::getLe32(&raw[header::kFreeList]);
  raw.fill(0);
  bytes::putLe32(&raw[header::kCounter], counter);
  bytes::putLe32(&raw[header::kFreeList], freeList);
  bytes::putLe16(&raw[header::kKeyLength], static_cast<std::uint16_t>(definition.keyLength));
  std::uint8_t options = option::kCompact | extraOptions;
  if (definition.unique) options |= option::kUnique;
  if (!definition.forExpression.empty()) options |= option::kFor;
  raw[header::kOptions] = options;
  raw[header::kSignature] = 1;
  bytes::putLe16(&raw[header::kHeaderLength], static_cast<std::uint16_t>(kHeaderSize));
  bytes::putLe16(&raw[header::kPageLength], static_cast<std::uint16_t>(kPageSize));
  bytes::putLe16(&raw[header::kDescending], definition.descending ? 1 : 0);
  std::size_t keySize = definition.keyExpression.size() + 1;
  std::copy(definition.keyExpression.begin(), definition.keyExpression.end(), &raw[header::kPool]);
  // The FOR text sits right after the key text's NUL; the zero fill supplies both terminators, and
  // with no FOR clause its length of 1 describes just a NUL.
  std::copy(definition.forExpression.begin(), definition.forExpression.end(), &raw[header::kPool + keySize]);
  bytes::putLe16(&raw[header::kKeyPosition], 0);
  bytes::putLe16(&raw[header::kKeyExprLength], static_cast<std::uint16_t>(keySize));
  bytes::putLe16(&raw[header::kForPosition], static_cast<std::uint16_t>(keySize));
  bytes::putLe16(&raw[header::kForLength], static_cast<std::uint16_t>(definition.forExpression.size() + 1));
  // A new tag starts as a single empty leaf that is also the root.
  std::uint32_t rootOffset =
      file.allocateNode(definition.keyLength, keyPadByte(definition.keyType), node::kLeafBit | node::kRootBit);
  bytes::putLe32(&file.mutableHeader(headerOffset)[header::kRoot], rootOffset);
}

void CompactTag::setKeyType(KeyType type) {
  if (type == keyType_) return;
  if (fixedKeyLength(type) != 0 && fixedKeyLength(type) != keyLength_)
    corrupt(fmt::format("key length {} does not fit the key expression's type", keyLength_));
  // Cached nodes were decoded with the old pad byte filling trailing bytes, so they are dropped
  // when the pad byte changes and decoded again.
  bool padChanges = keyPadByte(type) != pad_;
  keyType_ = type;
  pad_ = keyPadByte(type);
  if (padChanges) file_.discardCache();
}

void CompactTag::corrupt(const std::string& what) const {
  // A tag with an empty name, as in a single-tag IDX, is reported as "(single)".
  throw Error(ErrorKind::Corrupt,
              fmt::format("{}: tag {}: {}", file_.file().path(), name_.empty() ? "(single)" : name_, what));
}

IndexNode& CompactTag::node(std::uint32_t offset) {
  // Nodes come from the file's shared cache; one cached at another key length was decoded for a
  // different tag, so reaching it from here means two tags share a page.
  IndexNode& found = file_.node(offset, keyLength_, pad_);
  if (found.keyLength != keyLength_) corrupt(fmt::format("page {} belongs to another tag", offset));
  return found;
}

// Read from the header on every call, so a root replaced by a split, a collapse or another process
// is never held stale here.
std::uint32_t CompactTag::root() { return bytes::getLe32(&file_.header(headerOffset_)[header::kRoot]); }

void CompactTag::setRoot(std::uint32_t offset) {
  bytes::putLe32(&file_.mutableHeader(headerOffset_)[header::kRoot], offset);
}

// --- walking -------------------------------------------------------------------

CompactTag::Position CompactTag::positionAt(std::uint32_t leaf, std::size_t index) {
  Position position;
  IndexNode& n = node(leaf);
  // An index past the end gives a default, invalid Position.
  if (index >= n.count()) return position;
  position.leaf = leaf;
  position.index = index;
  position.key = std::string(n.key(index));
  position.recno = n.recnos[index];
  // The stamp lets resync tell whether the tree may have changed since this position was taken.
  position.stamp = file_.changeStamp();
  return position;
}

template <typename Before>
CompactTag::Position CompactTag::locate(Before before) {
  return file_.read([&]() -> Position {
    std::uint32_t offset = root();
    for (int depth = 0; depth < kMaxDepth; ++depth) {
      IndexNode& n = node(offset);
      // Because an interior entry holds its subtree's greatest entry, the first entry not before
      // the target leads to the child holding it; lo == count means the whole subtree lies before
      // the target.
      std::size_t lo = firstNotBefore(n, before);
      if (lo == n.count()) return Position{};
      if (n.leaf()) return positionAt(offset, lo);
      offset = n.children[lo];
    }
    corrupt("tree deeper than any valid index (a page cycle)");
  });
}

CompactTag::Position CompactTag::first() {
  // A predicate that is never true takes index 0 at each level, reaching the leftmost entry; an
  // empty root leaf gives an invalid Position.
  return locate([](std::string_view, std::uint32_t) { return false; });
}

CompactTag::Position CompactTag::last() {
  return file_.read([&]() -> Position {
    std::uint32_t offset = root();
    for (int depth = 0; depth < kMaxDepth; ++depth) {
      IndexNode& n = node(offset);
      if (n.count() == 0) return Position{};
      if (n.leaf()) return positionAt(offset, n.count() - 1);
      // Following the last child at each level reaches the greatest entry.
      offset = n.children.back();
    }
    corrupt("tree deeper than any valid index (a page cycle)");
  });
}

CompactTag::Position CompactTag::lowerBound(std::string_view key, std::uint32_t recno) {
  // The key is cut to the tag's length because compareEntry reads key.size() bytes from each
  // entry.
  if (key.size() > static_cast<std::size_t>(keyLength_)) key = key.substr(0, static_cast<std::size_t>(keyLength_));
  // Finds the first entry at or after (key, recno); a shorter key finds the first entry beginning
  // with it.
  return locate([&](std::string_view k, std::uint32_t r) { return compareEntry(k, r, key, recno) < 0; });
}

CompactTag::Position CompactTag::upperBound(std::string_view key) {
  if (key.size() > static_cast<std::size_t>(keyLength_)) key = key.substr(0, static_cast<std::size_t>(keyLength_));
  // Finds the first entry whose leading key.size() bytes sort after key, record numbers ignored:
  // with "AB" every entry beginning "AB" is skipped.
  return locate([&](std::string_view k, std::uint32_t) { return std::memcmp(k.data(), key.data(), key.size()) <= 0; });
}

// Finds a remembered position again after the tree changed. `advanced` tells
// that the remembered entry is gone and the position is already on its successor.
bool CompactTag::resync(Position& position, bool& advanced) {
  advanced = false;
  // With the stamp unchanged, the remembered leaf and index still hold the same entry.
  if (position.stamp == file_.changeStamp()) return true;
  Position found = lowerBound(position.key, position.recno);
  // lowerBound on the remembered entry lands on it when it survived, otherwise on its successor.
  advanced = !found.valid() || found.key != position.key || found.recno != position.recno;
  position = std::move(found);
  return position.valid();
}

bool CompactTag::next(Position& position) {
  if (!position.valid()) return false;
  return file_.read([&]() -> bool {
    bool advanced;
    if (!resync(position, advanced)) return false;
    // When resync already moved onto the successor, that successor is the next entry and no
    // further step is taken.
    if (advanced) return true;
    IndexNode* n = &node(position.leaf);
    if (position.index + 1 < n->count()) {
      position = positionAt(position.leaf, position.index + 1);
      return true;
    }
    std::uint32_t from = position.leaf;
    std::uint32_t right = n->right;
    if (noPage(right)) {
      position = Position{};
      return false;
    }
    IndexNode& sibling = node(right);
    // Before crossing, the right page must link back, be a non-empty leaf and start strictly after
    // the current entry; a chain failing any check is reported rather than followed.
    if (sibling.left != from || !sibling.leaf() || sibling.count() == 0 ||
        compareEntry(sibling.key(0), sibling.recnos[0], position.key, position.recno) <= 0)
      corrupt(fmt::format("leaf chain broken between pages {} and {}", from, right));
    position = positionAt(right, 0);
    return true;
  });
}

bool CompactTag::prior(Position& position) {
  if (!position.valid()) return false;
  return file_.read([&]() -> bool {
    bool advanced;
    // With nothing left at or after the remembered entry, every remaining entry lies before it, so
    // the last one is its predecessor.
    if (!resync(position, advanced)) {
      position = last();
      return position.valid();
    }
    // `advanced` is not tested: stepping back from the successor resync landed on gives the entry
    // before the removed one, which is the predecessor wanted.
    if (position.index > 0) {
      position = positionAt(position.leaf, position.index - 1);
      return true;
    }
    std::uint32_t from = position.leaf;
    std::uint32_t left = node(from).left;
    if (noPage(left)) {
      position = Position{};
      return false;
    }
    IndexNode& sibling = node(left);
    if (sibling.right != from || !sibling.leaf() || sibling.count() == 0 ||
        compareEntry(sibling.key(sibling.count() - 1), sibling.recnos.back(), position.key, position.recno) >= 0)
      corrupt(fmt::format("leaf chain broken between pages {} and {}", left, from));
    position = positionAt(left, sibling.count() - 1);
    return true;
  });
}

// --- changing ------------------------------------------------------------------

std::vector<CompactTag::PathStep> CompactTag::pathTo(std::string_view key, std::uint32_t recno) {
  // Each step records the page and the entry index taken there; the leaf step's index is where
  // (key, recno) sits or would be inserted.
  std::vector<PathStep> path;
  std::uint32_t offset = root();
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    IndexNode& n = node(offset);
    std::size_t lo =
        firstNotBefore(n, [&](std::string_view k, std::uint32_t r) { return compareEntry(k, r, key, recno) < 0; });
    if (n.leaf()) {
      path.push_back({offset, lo});
      return path;
    }
    if (n.count() == 0) corrupt(fmt::format("empty interior page {}", offset));
    // Clamping sends an entry greater than every key into the last child, so inserts at the tree's
    // end land in the rightmost leaf, whose maximum updateMaxima then raises.
    lo = std::min(lo, n.count() - 1);
    path.push_back({offset, lo});
    offset = n.children[lo];
  }
  corrupt("tree deeper than any valid index (a page cycle)");
}

void CompactTag::updateMaxima(const std::vector<PathStep>& path, std::size_t level) {
  // Copies each child's greatest entry into its parent's entry, going up; it stops once that entry
  // is not the parent's last, since only then is the parent's own greatest unchanged.
  for (std::size_t l = level; l > 0; --l) {
    IndexNode& child = node(path[l].offset);
    if (child.count() == 0) return;
    std::string maxKey(child.key(child.count() - 1));
    std::uint32_t maxRecno = child.recnos.back();
    IndexNode& parent = node(path[l - 1].offset);
    std::size_t at = path[l - 1].index;
    parent.setEntry(at, maxKey, maxRecno);
    file_.markDirty(path[l - 1].offset);
    if (at + 1 != parent.count()) return;
  }
}

bool CompactTag::insert(std::string_view key, std::uint32_t recno) {
  if (key.size() != static_cast<std::size_t>(keyLength_)) throw Error(ErrorKind::InvalidArgument, "key of the wrong length");
  IndexUpdate update(file_);
  // Unique tags keep only the lowest record number for a key: an existing 7 and a new 3 remove 7
  // and insert 3, while a new 9 returns false and leaves 7.
  if (unique_) {
    // Record number 0 sorts before any stored one, so this finds the key's first entry.
    Position existing = lowerBound(key, 0);
    if (existing.valid() && existing.key == key) {
      if (existing.recno <= recno) return false;
      remove(key, existing.recno);
    }
  }
  std::vector<PathStep> path = pathTo(key, recno);
  IndexNode& leaf = node(path.back().offset);
  std::size_t at = path.back().index;
  // The exact (key, record number) pair already present is not added a second time.
  if (at < leaf.count() && leaf.key(at) == key && leaf.recnos[at] == recno) return false;
  leaf.insert(at, key, recno);
  file_.markDirty(path.back().offset);
  // Maxima are raised before any split, because split keeps the node's existing parent entry for
  // its right half, which must already hold the new greatest.
  if (at + 1 == leaf.count()) updateMaxima(path, path.size() - 1);
  if (!nodeFits(leaf)) split(path, path.size() - 1);
  return true;
}

// Moves the first half of an overfull node into a new left sibling and gives the
// parent an entry for it; the node keeps its place (and parent entry) on the right.
void CompactTag::split(const std::vector<PathStep>& path, std::size_t level) {
  std::uint32_t offset = path[level].offset;
  // The new sibling has the same leaf or interior kind but never the root bit.
  std::uint16_t kind = node(offset).attributes & static_cast<std::uint16_t>(~node::kRootBit);
  std::uint32_t leftOffset = file_.allocateNode(keyLength_, pad_, kind);
  IndexNode& right = node(offset);
  IndexNode& left = node(leftOffset);
  // moveTailTo leaves the first half here and the tail in the new page, and the swaps reverse
  // that: with 5 entries the new left page gets entries 0 to 1 and this page, still under its
  // parent entry, entries 2 to 4.
  right.moveTailTo(right.count() / 2, left);
  std::swap(left.keys, right.keys);
  std::swap(left.recnos, right.recnos);
  std::swap(left.children, right.children);
  // The new page goes into the level's chain between this page's old left neighbour and this page.
  left.left = right.left;
  left.right = offset;
  if (!noPage(right.left)) {
    node(right.left).right = leftOffset;
    file_.markDirty(right.left);
  }
  right.left = leftOffset;
  file_.markDirty(offset);

  std::string leftMax(left.key(left.count() - 1));
  std::uint32_t leftMaxRecno = left.recnos.back();
  // Splitting the root: this page stops being root and a new interior root gets one entry per
  // half, so the tree grows one level.
  if (level == 0) {
    right.attributes &= static_cast<std::uint16_t>(~node::kRootBit);
    std::string rightMax(right.key(right.count() - 1));
    std::uint32_t rightMaxRecno = right.recnos.back();
    std::uint32_t rootOffset = file_.allocateNode(keyLength_, pad_, node::kRootBit);
    IndexNode& newRoot = node(rootOffset);
    newRoot.insert(0, leftMax, leftMaxRecno, leftOffset);
    newRoot.insert(1, rightMax, rightMaxRecno, offset);
    setRoot(rootOffset);
    return;
  }
  IndexNode& parent = node(path[level - 1].offset);
  // The left half's entry goes in at the right half's index, just before it, keeping the parent in
  // order; an overfull parent splits the same way one level up.
  parent.insert(path[level - 1].index, leftMax, leftMaxRecno, leftOffset);
  file_.markDirty(path[level - 1].offset);
  if (!nodeFits(parent)) split(path, level - 1);
}

bool CompactTag::remove(std::string_view key, std::uint32_t recno) {
  if (key.size() != static_cast<std::size_t>(keyLength_)) throw Error(ErrorKind::InvalidArgument, "key of the wrong length");
  IndexUpdate update(file_);
  std::vector<PathStep> path = pathTo(key, recno);
  IndexNode& leaf = node(path.back().offset);
  std::size_t at = path.back().index;
  // An entry that is not present leaves the tree untouched and returns false.
  if (at >= leaf.count() || leaf.key(at) != key || leaf.recnos[at] != recno) return false;
  leaf.erase(at);
  file_.markDirty(path.back().offset);
  removeFixup(path, path.size() - 1, at);
  // Runs after the fixup, which can leave an interior root with a single entry.
  collapseRoot();
  return true;
}

// After an entry left the node at `level`: an emptied node leaves the tree, and a
// changed greatest entry moves up into the parents. Nodes are not merged; a
// sparse page stays valid and fills again with later inserts.
void CompactTag::removeFixup(const std::vector<PathStep>& path, std::size_t level, std::size_t erased) {
  std::uint32_t offset = path[level].offset;
  IndexNode& n = node(offset);
  // The root is never removed, even when empty; an empty tree is an empty root leaf.
  if (n.count() == 0 && level > 0) {
    // The page is unlinked from both neighbours before it is freed, so the leaf chain that next
    // and prior check stays whole.
    std::uint32_t leftOffset = n.left, rightOffset = n.right;
    if (!noPage(leftOffset)) {
      node(leftOffset).right = rightOffset;
      file_.markDirty(leftOffset);
    }
    if (!noPage(rightOffset)) {
      node(rightOffset).left = leftOffset;
      file_.markDirty(rightOffset);
    }
    file_.freePage(offset);
    IndexNode& parent = node(path[level - 1].offset);
    parent.erase(path[level - 1].index);
    file_.markDirty(path[level - 1].offset);
    // The parent lost the entry at its index, which the recursion handles as an erase at that
    // level, possibly emptying the parent too.
    removeFixup(path, level - 1, path[level - 1].index);
    return;
  }
  // erased == count means the last entry went, so the node's greatest changed and must move up; a
  // root has no parent entry to update.
  if (level > 0 && erased == n.count() && n.count() > 0) updateMaxima(path, level);
}

void CompactTag::collapseRoot() {
  for (;;) {
    std::uint32_t offset = root();
    IndexNode& n = node(offset);
    // Loops because each pass removes one level: a root interior page with a single entry hands
    // the root to its child.
    if (n.leaf() || n.count() != 1) return;
    std::uint32_t child = n.children[0];
    IndexNode& c = node(child);
    c.attributes |= node::kRootBit;
    // The only child of the root was alone on its level, so it has no siblings.
    c.left = c.right = kNoPage;
    file_.markDirty(child);
    setRoot(child);
    file_.freePage(offset);
  }
}

void CompactTag::releasePages() {
  // Frees every page reachable from the root, including the root; the seen set stops a page
  // reached twice from being freed twice or looping.
  std::vector<std::uint32_t> pending{root()};
  std::set<std::uint32_t> seen;
  while (!pending.empty()) {
    std::uint32_t offset = pending.back();
    pending.pop_back();
    if (!file_.validPageOffset(offset) || !seen.insert(offset).second) continue;
    try {
      IndexNode& n = node(offset);
      if (!n.leaf()) pending.insert(pending.end(), n.children.begin(), n.children.end());
    } catch (const Error&) {
      continue;  // a damaged page is dropped with the rest; its children leak
    }
    file_.freePage(offset);
  }
}

// Expects `sorted` in ascending (key, record number) order, the order every search here assumes;
// an empty vector gives an empty tree.
void CompactTag::build(const std::vector<IndexEntry>& sorted) {
  IndexUpdate update(file_);
  // The old tree's pages are freed first, and the new tree is built from freshly allocated pages.
  releasePages();
  auto length = static_cast<std::size_t>(keyLength_);
  std::uint32_t maxRecno = 0;
  for (const IndexEntry& entry : sorted) {
    if (entry.key.size() != length) throw Error(ErrorKind::InvalidArgument, "key of the wrong length");
    maxRecno = std::max(maxRecno, entry.recno);
  }

  struct Built {
    std::uint32_t offset;
    std::string maxKey;
    std::uint32_t maxRecno;
  };
  std::vector<Built> level;
  // Each new node is linked to the previous node of its level, so every level forms a
  // left-to-right chain as it is built.
  auto startNode = [&](std::uint16_t kind) -> std::uint32_t {
    std::uint32_t offset = file_.allocateNode(keyLength_, pad_, kind);
    if (!level.empty()) {
      node(level.back().offset).right = offset;
      node(offset).left = level.back().offset;
    }
    level.push_back({offset, {}, 0});
    return offset;
  };

  // Leaves, filled while the packed form fits; a probe node measures the room.
  IndexNode probe;
  probe.attributes = node::kLeafBit;
  probe.keyLength = keyLength_;
  probe.padByte = pad_;
  probe.recnos.push_back(maxRecno);
  probe.keys.assign(length, pad_);
  // Encoding one entry with the largest record number gives the widest entry any leaf will need;
  // each leaf's real layout, sized for its own largest number, is no wider, so the room counted
  // here never exceeds what encodeNode uses.
  std::size_t entryBytes = encodeNode(probe)[node::kEntryBytes];
  std::uint32_t current = kNoPage;
  std::size_t used = 0;
  std::string_view previous;
  for (const IndexEntry& entry : sorted) {
    std::string_view key = entry.key;
    std::size_t trailing = 0;
    while (trailing < length && key[length - 1 - trailing] == pad_) ++trailing;
    std::size_t shared = 0;
    // Sharing counts only within the current leaf; after a new leaf starts, its first key is
    // stored whole.
    if (current != kNoPage)
      while (shared < length - trailing && previous[shared] == key[shared]) ++shared;
    // Counted as leafAreaNeeded counts: with key length 10 and 3-byte entries, "SMITH     " after
    // "SMART     " shares 2, trails 5 and needs 3 + 10 - 5 - 2 = 6 bytes.
    std::size_t need = entryBytes + length - trailing - shared;
    if (current == kNoPage || used + need > static_cast<std::size_t>(node::kLeafAreaSize)) {
      current = startNode(node::kLeafBit);
      used = 0;
      need = entryBytes + length - trailing;
    }
    IndexNode& leaf = node(current);
    leaf.insert(leaf.count(), key, entry.recno);
    used += need;
    level.back().maxKey = entry.key;
    level.back().maxRecno = entry.recno;
    previous = leaf.key(leaf.count() - 1);
  }
  // No entries leaves a single empty leaf, which becomes the root below.
  if (level.empty()) startNode(node::kLeafBit);

  std::size_t capacity = interiorCapacity(keyLength_);
  // Each pass groups the level into parents of up to `capacity` entries, each a child's greatest;
  // a parent's greatest is its last child's. With 100 leaves and capacity 27 that gives parents of
  // 27, 27, 27 and 19, then one root with 4 entries.
  while (level.size() > 1) {
    std::vector<Built> children = std::move(level);
    level.clear();
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (i % capacity == 0) startNode(node::kInterior);
      IndexNode& parent = node(level.back().offset);
      parent.insert(parent.count(), children[i].maxKey, children[i].maxRecno, children[i].offset);
      level.back().maxKey = children[i].maxKey;
      level.back().maxRecno = children[i].maxRecno;
    }
  }
  // Only the single node left at the top gets the root bit.
  node(level.front().offset).attributes |= node::kRootBit;
  setRoot(level.front().offset);
}

// --- reading whole -------------------------------------------------------------

std::size_t CompactTag::count() {
  std::size_t total = 0;
  // After a leaf's entries are counted the position jumps to its last entry, so next moves
  // straight to the following leaf and the walk takes one step per leaf.
  for (Position p = first(); p.valid(); next(p)) {
    IndexNode& leaf = node(p.leaf);
    total += leaf.count();
    p = positionAt(p.leaf, leaf.count() - 1);
  }
  return total;
}

std::vector<IndexEntry> CompactTag::entries() {
  std::vector<IndexEntry> all;
  for (Position p = first(); p.valid(); next(p)) all.push_back({p.key, p.recno});
  return all;
}

std::optional<std::string> CompactTag::checkStructure() {
  try {
    // Every check returns the first problem found as text; a decoding error is caught below and
    // returned the same way, and nullopt means everything held.
    IndexRead read(file_);
    std::set<std::uint32_t> seen;
    std::map<int, std::vector<std::uint32_t>> levels;
    std::optional<IndexEntry> previous;
    int leafDepth = -1;
    std::optional<std::string> problem;

    // Returns the subtree's greatest entry.
    auto walk = [&](auto& self, std::uint32_t offset, int depth) -> std::optional<IndexEntry> {
      // Once a problem is recorded, every remaining call returns at once.
      if (problem) return std::nullopt;
      if (depth >= kMaxDepth || !file_.validPageOffset(offset)) {
        problem = fmt::format("page offset {} is outside the file", offset);
        return std::nullopt;
      }
      if (!seen.insert(offset).second) {
        problem = fmt::format("page {} is reached twice", offset);
        return std::nullopt;
      }
      levels[depth].push_back(offset);
      IndexNode& n = node(offset);
      // The root flag must be set on the depth-0 page and on no other.
      if (n.root() != (depth == 0)) {
        problem = fmt::format("page {} has a wrong root flag", offset);
        return std::nullopt;
      }
      // Only the root may be empty.
      if (n.count() == 0 && depth > 0) {
        problem = fmt::format("page {} is empty", offset);
        return std::nullopt;
      }
      if (n.leaf()) {
        // Every leaf must sit at the same depth as the first leaf found.
        if (leafDepth >= 0 && leafDepth != depth) {
          problem = fmt::format("leaf {} is at another depth than the other leaves", offset);
          return std::nullopt;
        }
        leafDepth = depth;
        for (std::size_t i = 0; i < n.count(); ++i) {
          IndexEntry entry{std::string(n.key(i)), n.recnos[i]};
          // Record number 0 never appears in a leaf.
          if (entry.recno == 0) {
            problem = fmt::format("page {} holds record number 0", offset);
            return std::nullopt;
          }
          // `previous` persists across leaves, so entries must rise strictly through the whole
          // walk, leaf boundaries included.
          if (previous && !(*previous < entry)) {
            problem = fmt::format("keys out of order in page {} (record {} after record {})", offset, entry.recno, previous->recno);
            return std::nullopt;
          }
          if (previous && unique_ && previous->key == entry.key) {
            problem = fmt::format("unique tag holds a key twice (records {} and {})", previous->recno, entry.recno);
            return std::nullopt;
          }
          previous = std::move(entry);
        }
        return n.count() ? std::optional<IndexEntry>(IndexEntry{std::string(n.key(n.count() - 1)), n.recnos.back()})
                         : std::nullopt;
      }
      // The children and entries are copied out of n before recursing, and only the copies are
      // read after other pages are loaded.
      std::vector<std::uint32_t> children = n.children;
      std::vector<IndexEntry> claimed;
      for (std::size_t i = 0; i < n.count(); ++i) claimed.push_back({std::string(n.key(i)), n.recnos[i]});
      for (std::size_t i = 0; i < children.size(); ++i) {
        std::optional<IndexEntry> greatest = self(self, children[i], depth + 1);
        if (problem) return std::nullopt;
        // Each interior entry must equal its child subtree's greatest entry, the invariant locate
        // and pathTo rely on to choose a child.
        if (!greatest || *greatest != claimed[i]) {
          problem = fmt::format("interior page {} entry {} does not match its child's greatest key", offset, i);
          return std::nullopt;
        }
      }
      return claimed.back();
    };
    walk(walk, root(), 0);
    if (problem) return problem;
    // The depth-first walk meets each level left to right, so levels lists each level in chain
    // order; each page's links must name its neighbours there, with 0 and 0xFFFFFFFF both accepted
    // as none.
    for (auto& [depth, offsets] : levels) {
      for (std::size_t i = 0; i < offsets.size(); ++i) {
        IndexNode& n = node(offsets[i]);
        std::uint32_t expectLeft = i == 0 ? kNoPage : offsets[i - 1];
        std::uint32_t expectRight = i + 1 == offsets.size() ? kNoPage : offsets[i + 1];
        auto same = [](std::uint32_t a, std::uint32_t b) { return a == b || (noPage(a) && noPage(b)); };
        if (!same(n.left, expectLeft) || !same(n.right, expectRight))
          return fmt::format("page {} has wrong sibling links", offsets[i]);
      }
    }
    return std::nullopt;
  } catch (const Error& error) {
    return std::string(error.what());
  }
}

}  // namespace xbase
