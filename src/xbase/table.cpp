/*
 * Opens, creates, walks and edits one xBase table file, either DBF or ADT, together with its memo
 * file and, for encrypted ADT tables, its record and memo ciphers. Table::open reads the header
 * under an open-mode lock and starts on NaturalOrder. Navigation asks the current OrderCursor
 * (natural order or an index's) for record numbers, and settle() loads each one and applies the
 * filter. Edits move through the states Browse, Edit and Append: edit() keeps a before-image,
 * setters fill record_ and pendingMemos_, and post() writes the memos and then the record, telling
 * each IndexMaintainer around the write. In shared mode the record count is re-read from disk at
 * walk ends and before appends, so other processes' appends come into view.
 */
#include "xbase/table.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

#include <fmt/format.h>
#include <openssl/crypto.h>

#include "adt_format.h"
#include "adt_header.h"
#include "bytes.h"
#include "companion_path.h"
#include "dbf_format.h"
#include "dbf_header.h"
#include "fpt_format.h"
#include "memo_file.h"
#include "page_cipher_file.h"
#include "record_order.h"
#include "table_locks.h"
#include "xbase/error.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/scoped_file_system.h"

namespace xbase {

namespace {

// Upper-cases byte by byte; the cast to unsigned char keeps bytes above 127 valid input for
// toupper. Field names are stored and looked up in this form, so lookups ignore case.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Size of one read-ahead chunk for sequential reads: with 100-byte records a chunk holds 655
// records.
constexpr std::size_t kCacheBytes = 64 * 1024;

}  // namespace

// Record numbers 1..count in file order. In shared mode the count is re-read
// whenever the walk reaches an end, so other processes' appends come into view.
class Table::NaturalOrder final : public OrderCursor {
 public:
  explicit NaturalOrder(Table& table) : table_(table) {}

  std::optional<std::uint32_t> first() override {
    refresh();
    position_ = 1;
    return valid();
  }
  std::optional<std::uint32_t> last() override {
    refresh();
    position_ = table_.recordCount_;
    return valid();
  }
  std::optional<std::uint32_t> next() override {
    // Only at or past the end is the count re-read. The position stops at count + 1, so with count
    // 3 and position 3 a next() gives position 4 and nullopt, and further calls stay there.
    if (position_ >= table_.recordCount_) refresh();
    if (position_ <= table_.recordCount_) ++position_;
    return valid();
  }
  std::optional<std::uint32_t> prior() override {
    // The count may have fallen since the position was set (another process may have changed it),
    // so the position is first pulled back to count + 1: with count 5 and position 9 it becomes 6,
    // then 5. Position 0 means before the first record.
    if (position_ > table_.recordCount_ + 1) position_ = table_.recordCount_ + 1;
    if (position_ > 0) --position_;
    return valid();
  }
  // The record number is taken as given; the context is not needed for file order.
  void positionOn(std::uint32_t recno, const RecordContext&) override { position_ = recno; }

 private:
  void refresh() {
    // An exclusive table's count only changes through this object, so it is kept in memory.
    if (!table_.exclusive()) table_.recordCount_ = table_.readCountFromDisk();
  }
  std::optional<std::uint32_t> valid() const {
    if (position_ >= 1 && position_ <= table_.recordCount_) return position_;
    return std::nullopt;
  }

  Table& table_;
  std::uint32_t position_ = 0;
};

// A record image other than the current one (the before-image of an edit).
class Table::RecordView final : public RecordContext {
 public:
  // Holds references only: the record vector must outlive the view, as postEdit's before_ does.
  RecordView(const Table& table, const std::vector<std::uint8_t>& record, std::uint32_t recno)
      : table_(table), record_(record), recno_(recno) {}
  Value fieldValue(int index) const override { return table_.valueOf(index, record_); }
  bool deleted() const override { return record_[0] == dbf::kDeletedMark; }
  std::uint32_t recordNumber() const override { return recno_; }

 private:
  const Table& table_;
  const std::vector<std::uint8_t>& record_;
  std::uint32_t recno_;
};

Table::Table(FileSystem& fs, std::string path, OpenOptions options)
    : fs_(&fs), path_(std::move(path)), options_(options) {
  // Ensures lockWithRetry makes at least one attempt.
  if (options_.lockTries < 1) options_.lockTries = 1;
}

Table::~Table() {
  try {
    close();
  } catch (...) {
    // A destructor cannot report; callers who care call close() themselves.
  }
  // Wipes the password bytes after the files are closed.
  OPENSSL_cleanse(options_.password.data(), options_.password.size());
}

std::unique_ptr<Table> Table::open(const std::string& path, const OpenOptions& options) {
  FileSystem& fs = options.fileSystem != nullptr ? *options.fileSystem : defaultFileSystem();
  auto table = std::unique_ptr<Table>(new Table(fs, path, options));
  table->openFiles();
  // A table whose header carries the structural-index flag has indexes() called right at open.
  if (table->hasStructuralIndex()) table->indexes();
  return table;
}

std::unique_ptr<Table> Table::create(const std::string& path, std::vector<FieldDef> fields,
                                     const OpenOptions& options) {
  FileSystem& fs = options.fileSystem != nullptr ? *options.fileSystem : defaultFileSystem();
  // Without an explicit kind, the file name decides between ADT and DBF with CDX.
  const TableKind kind = options.kind.value_or(isAdtName(path) ? TableKind::Adt : TableKind::Cdx);
  if (kind != TableKind::Adt && !options.password.empty()) {
    throw Error(ErrorKind::InvalidArgument, path + ": only ADT tables can be encrypted");
  }
  const DbfHeader header = kind == TableKind::Adt ? makeAdtHeader(normaliseNewFields(std::move(fields)), options.password)
                                                  : makeDbfHeader(normaliseNewFields(std::move(fields)));
  {
    auto table = std::unique_ptr<Table>(new Table(fs, path, options));
    table->kind_ = kind;
    if (header.hasMemo()) MemoFile::create(fs, table->memoPath());
    auto file = fs.open(path, OpenMode::CreateTruncate);
    std::vector<std::uint8_t> bytes = header.bytes;
    // A new table holds no records: the header is followed directly by the end-of-file mark.
    bytes.push_back(dbf::kEndOfFile);
    file->writeAt(0, bytes.data(), bytes.size());
  }
  // Reopening sends the new file through the same header checks and locking as any other open.
  return open(path, options);
}

std::string Table::memoPath() const {
  return companionPath(*fs_, path_, kind_ == TableKind::Adt ? adt::kMemoExtension : "fpt");
}

void Table::openFiles() {
  // An exclusive open needs a write lock, which POSIX grants only on a writable descriptor.
  const bool writableFd = !readOnly() || exclusive();
  // A read-only table opened in shared mode gets a read-only descriptor.
  dbf_ = fs_->open(path_, writableFd ? OpenMode::ReadWrite : OpenMode::ReadOnly);
  // The open-mode lock is taken before the header is read, so an exclusive holder is refused
  // before any bytes are trusted.
  lockOpenMode();
  DbfHeader header = readHeaderConsistently();
  openAdtExtension(header);
  const bool hasMemo = header.hasMemo();
  version_ = header.version;
  tableFlags_ = header.tableFlags;
  headerLength_ = header.headerLength;
  recordLength_ = header.recordLength;
  recordCount_ = header.recordCount;
  binaryMemoPointers_ = header.binaryMemoPointers();
  headerBytes_ = std::move(header.bytes);
  fields_ = std::move(header.fields);
  // The lock layout depends on the header and record lengths and the structural-index flag, so it
  // can only be built here. This replaces the placeholder that readHeaderConsistently may have
  // installed.
  locks_ = std::make_unique<TableLocks>(headerLength_, recordLength_, hasStructuralIndex());
  // emplace keeps the first of two fields whose names differ only in case.
  for (int i = 0; i < fieldCount(); ++i) fieldByName_.emplace(upper(fields_[i].name), i);
  if (hasMemo) {
    if (version_ == dbf::kVersionDbase3Memo || version_ == dbf::kVersionDbase4Memo) {
      throw Error(ErrorKind::InvalidArgument, path_ + ": dBASE .DBT memo files are not supported");
    }
    const std::string memo = memoPath();
    if (!fs_->exists(memo)) throw Error(ErrorKind::NotFound, path_ + ": memo file " + memo + " is missing");
    memo_ = MemoFile::open(*fs_, memo, writableFd);
    // On encrypted tables memo blocks go through the memo cipher.
    if (ciphers_) memo_->setCipher(ciphers_->memos.get());
  }
  natural_ = std::make_unique<NaturalOrder>(*this);
  order_ = natural_.get();
  // Leaves the table on the first record that passes, or at end of file when there is none.
  first();
}

void Table::openAdtExtension(DbfHeader& header) {
  // The version byte alone decides ADT versus DBF; a kind asked for in the options must match it.
  kind_ = header.version == adt::kVersion ? TableKind::Adt : TableKind::Cdx;
  if (options_.kind && *options_.kind != kind_) {
    throw Error(ErrorKind::InvalidArgument, kind_ == TableKind::Adt ? path_ + ": an ADT table, not a DBF table"
                                                                    : path_ + ": a DBF table, not an ADT table");
  }
  if (kind_ != TableKind::Adt) return;
  const AdtExtension extension = readAdtExtension(header, path_);
  if (!extension.encrypted) return;
  ciphers_ = std::make_unique<TableCiphers>(unlockTable(options_.password, extension.key, extension.check, path_));
  // Encryption is set up only when the extension says so. unlockTable takes the password together
  // with the key and check values read from the file.
  pageCipherFs_ = std::make_unique<PageCipherFileSystem>(*fs_, *ciphers_->pages);
}

void Table::sealRecord(std::uint32_t recno, std::uint8_t* record) const {
  // Works in place and is keyed by the record number. Without ciphers the bytes are left as they
  // are.
  if (ciphers_) ciphers_->records->encrypt(recno, record, recordLength_);
}

void Table::unsealRecord(std::uint32_t recno, std::uint8_t* record) const {
  if (ciphers_) ciphers_->records->decrypt(recno, record, recordLength_);
}

void Table::lockOpenMode() {
  const LockKind kind = exclusive() ? LockKind::Exclusive : LockKind::Shared;
  // An exclusive request fails when any other holder exists, and a shared one fails only against
  // an exclusive holder; hence the two messages.
  if (!TableLocks::tryOpenMode(*dbf_, kind)) {
    throw Error(ErrorKind::Locked, exclusive() ? path_ + ": table is in use by another user"
                                               : path_ + ": table is opened exclusively by another user");
  }
}

// A shared lock waits out an appender's exclusive one, and a read-only
// descriptor may take it.
template <typename Read>
auto Table::underSharedHeaderLock(Read read) -> decltype(read()) {
  // The header lock is released on both the normal and the exception path.
  lockHeader(LockKind::Shared);
  try {
    auto result = read();
    unlockHeader();
    return result;
  } catch (...) {
    unlockHeader();
    throw;
  }
}

// The count and the file's size are read without a lock, the size after the
// count (an append writes its record before its count). Should the count still
// run past the file (a peer that counts first, or a file system whose size
// lags), it is read again under the header lock, which an appender holds from
// its record to its count. The lock scheme is not known before the header is,
// so both schemes' header bytes are taken.
DbfHeader Table::readHeaderConsistently() {
  // The first attempt takes no lock. Only a Corrupt result in shared mode is retried under the
  // lock; any other error, and any error in exclusive mode, is thrown.
  try {
    return readDbfHeader(*dbf_, path_);
  } catch (const Error& e) {
    if (e.kind() != ErrorKind::Corrupt || exclusive()) throw;
  }
  // A default TableLocks is used for the locked retry, because the real one needs the lengths this
  // header holds.
  locks_ = std::make_unique<TableLocks>();
  return underSharedHeaderLock([&] { return readDbfHeader(*dbf_, path_); });
}

void Table::close() {
  // Closing twice, or closing a table that never opened, does nothing.
  if (!dbf_) return;
  try {
    // Posts any pending edit or append; if that throws, the files are still released and the error
    // passed on.
    checkBrowse();
  } catch (...) {
    unlockRecord();
    // The change that could not be posted is dropped here: letting go of the
    // indexes moves the table to its natural order, which must not try to
    // post it again (from a destructor, that would end the program).
    state_ = State::Browse;
    pendingMemos_.clear();
    indexes_.reset();
    memo_.reset();
    dbf_.reset();
    throw;
  }
  // Indexes are flushed and released before the memo and data files.
  if (indexes_) indexes_->flush();
  indexes_.reset();
  memo_.reset();
  dbf_.reset();
}

std::uint8_t Table::version() const { return version_; }
int Table::recordLength() const { return recordLength_; }

std::optional<int> Table::fieldIndex(std::string_view name) const {
  const auto it = fieldByName_.find(upper(name));
  if (it == fieldByName_.end()) return std::nullopt;
  return it->second;
}

int Table::requireField(std::string_view name) const {
  if (auto index = fieldIndex(name)) return *index;
  throw Error(ErrorKind::NotFound, fmt::format("{}: no field {}", path_, name));
}

void Table::requireWritable() const {
  if (!dbf_) throw Error(ErrorKind::InvalidArgument, path_ + ": table is closed");
  if (readOnly()) throw Error(ErrorKind::ReadOnly, path_ + ": table is open read-only");
}

void Table::requireRecord() const {
  if (state_ == State::Append) return;
  if (eof_ || recno_ < 1 || recno_ > recordCount_) throw Error(ErrorKind::InvalidArgument, path_ + ": no current record");
}

bool Table::hasStructuralIndex() const { return (tableFlags_ & dbf::kTableFlagStructuralCdx) != 0; }

void Table::setHasStructuralIndex(bool present) {
  requireWritable();
  tableFlags_ = present ? (tableFlags_ | dbf::kTableFlagStructuralCdx)
                        : static_cast<std::uint8_t>(tableFlags_ & ~dbf::kTableFlagStructuralCdx);
  // The flag is kept in three places at once: the member, the cached header bytes and the single
  // byte on disk.
  headerBytes_[dbf::kOffsetTableFlags] = tableFlags_;
  dbf_->writeAt(dbf::kOffsetTableFlags, &tableFlags_, 1);
}

// ---- reading records ----

// As at open: a count past the file's end is read again under the header lock
// before it counts as damage.
std::uint32_t Table::readCountFromDisk() {
  // Under the header lock (during postAppend or underSharedHeaderLock), a second lock attempt is
  // skipped and a bad count is reported as it is.
  if (exclusive() || headerLocked_) return readCountOnce();
  try {
    return readCountOnce();
  } catch (const Error& e) {
    if (e.kind() != ErrorKind::Corrupt) throw;
  }
  return underSharedHeaderLock([&] { return readCountOnce(); });
}

std::uint32_t Table::readCountOnce() {
  std::uint8_t word[4];
  if (dbf_->readAt(dbf::kOffsetRecordCount, word, 4) != 4) throw Error(ErrorKind::Corrupt, path_ + ": header cut short");
  const std::uint32_t count = bytes::getLe32(word);
  // A count equal to the known one is not checked against the file size again.
  if (count != recordCount_) {
    invalidateCache();
    // Example: header 296 bytes, records 50 bytes, count 10 needs 796 bytes. A shorter file means
    // Corrupt, which readCountFromDisk retries under the header lock.
    const std::uint64_t needed = headerLength_ + static_cast<std::uint64_t>(count) * recordLength_;
    if (needed > dbf_->size() || count > dbf::maxRecords(headerLength_, recordLength_)) {
      throw Error(ErrorKind::Corrupt, fmt::format("{}: header counts {} records, more than the file holds", path_, count));
    }
  }
  return count;
}

void Table::loadRecord(std::uint32_t recno, bool sequential) {
  // An index shared with other processes may lead to a record appended since
  // the count was last read.
  if (recno > recordCount_ && dbf_ && !exclusive() && state_ == State::Browse) recordCount_ = readCountFromDisk();
  if (recno < 1 || recno > recordCount_) {
    throw Error(ErrorKind::Corrupt, fmt::format("{}: record {} is past the end of the table", path_, recno));
  }
  record_.resize(recordLength_);
  const auto offsetOf = [&](std::uint32_t r) { return headerLength_ + static_cast<std::uint64_t>(r - 1) * recordLength_; };
  // Random access reads just this record. Sequential access is served from cache_, which holds
  // whole chunks of already-decrypted records.
  if (!sequential) {
    if (dbf_->readAt(offsetOf(recno), record_.data(), recordLength_) != recordLength_) {
      throw Error(ErrorKind::Corrupt, fmt::format("{}: record {} cut short", path_, recno));
    }
    unsealRecord(recno, record_.data());
  } else {
    // A hit needs cacheFirst_ <= recno < cacheFirst_ + cacheCount_.
    if (cacheCount_ == 0 || recno < cacheFirst_ || recno >= cacheFirst_ + cacheCount_) {
      // Records longer than 64 KiB still get one per chunk. Example: 100-byte records, count 1000,
      // recno 500 gives min(655, 501) = 501 records read.
      const std::uint32_t perChunk = std::max<std::uint32_t>(1, kCacheBytes / recordLength_);
      const std::uint32_t n = std::min(perChunk, recordCount_ - recno + 1);
      cache_.resize(static_cast<std::size_t>(n) * recordLength_);
      if (dbf_->readAt(offsetOf(recno), cache_.data(), cache_.size()) != cache_.size()) {
        invalidateCache();
        throw Error(ErrorKind::Corrupt, fmt::format("{}: record {} cut short", path_, recno));
      }
      for (std::uint32_t i = 0; i < n; ++i) unsealRecord(recno + i, cache_.data() + static_cast<std::size_t>(i) * recordLength_);
      cacheFirst_ = recno;
      cacheCount_ = n;
    }
    std::memcpy(record_.data(), cache_.data() + static_cast<std::size_t>(recno - cacheFirst_) * recordLength_,
                recordLength_);
  }
  // recno_ changes only once the read has succeeded.
  recno_ = recno;
}

void Table::setBlankRecord() {
  // The deleted-flag byte becomes a blank, marking a live record.
  record_.assign(recordLength_, ' ');
  for (const auto& f : fields_) {
    const FieldKind k = f.kind();
    const bool binary = k == FieldKind::Integer || k == FieldKind::Double || k == FieldKind::Currency ||
                        k == FieldKind::DateTime || k == FieldKind::Raw || (f.isMemo() && f.length == 4);
    if (binary) std::fill_n(record_.begin() + f.offset, f.length, std::uint8_t{0});
  }
}

// ---- navigation ----

void Table::checkBrowse() {
  // Any move first posts a pending change; if the post throws, the move does not happen.
  if (state_ != State::Browse) post();
}

// Without a filter every record passes.
bool Table::passes() { return !filter_ || filter_->evaluateLogical(*this); }

bool Table::visible() const { return !filter_ || filter_->evaluateLogical(*this); }

bool Table::settle(std::optional<std::uint32_t> found, bool forward) {
  // Only forward walks in natural order use the chunk cache, because those read consecutive record
  // numbers.
  const bool sequential = forward && order_ == natural_.get();
  while (found) {
    loadRecord(*found, sequential);
    if (passes()) {
      eof_ = bof_ = false;
      return true;
    }
    found = forward ? order_->next() : order_->prior();
  }
  // Running off the end leaves recno_ at count + 1 with a blank record; bof is also set only for
  // an empty table.
  if (forward) {
    eof_ = true;
    bof_ = recordCount_ == 0;
    recno_ = recordCount_ + 1;
    setBlankRecord();
  } else {
    // Backing off the top keeps the first visible record, as xBase does.
    settle(order_->first(), true);
    // When no record passes at all, the forward settle has already set eof, so both eof and bof
    // end up true.
    bof_ = true;
  }
  return false;
}

bool Table::first() {
  checkBrowse();
  return settle(order_->first(), true);
}

bool Table::last() {
  checkBrowse();
  return settle(order_->last(), false);
}

bool Table::next() {
  checkBrowse();
  // At end of file next() stays put without re-reading the count.
  if (eof_) return false;
  return settle(order_->next(), true);
}

bool Table::prior() {
  checkBrowse();
  return settle(order_->prior(), false);
}

void Table::go(std::uint32_t recno) {
  checkBrowse();
  // The filter is not applied: go() reaches any record within the count.
  if (recno > recordCount_ && !exclusive()) recordCount_ = readCountFromDisk();
  if (recno < 1 || recno > recordCount_) {
    throw Error(ErrorKind::NotFound, fmt::format("{}: no record {}", path_, recno));
  }
  loadRecord(recno, false);
  eof_ = bof_ = false;
  order_->positionOn(recno, *this);
}

std::uint32_t Table::recordCount() {
  // Refreshed only in Browse, so during an append recno_ stays one past the count in memory.
  if (dbf_ && !exclusive() && state_ == State::Browse) recordCount_ = readCountFromDisk();
  return recordCount_;
}

std::uint32_t Table::visibleCount() {
  checkBrowse();
  recordCount();
  if (!filter_) return recordCount_;
  // A saved 0 makes returnTo leave the table at end of file with a blank record.
  const std::uint32_t saved = eof_ ? 0 : recno_;
  const bool savedEof = eof_, savedBof = bof_;
  std::uint32_t count = 0;
  // With no covering index, every record is read sequentially and tested.
  if (order_->coversFilter()) {
    // An index answers the filter: only its matching keys are visited.
    for (auto r = order_->first(); r; r = order_->next()) {
      loadRecord(*r, false);
      if (passes()) ++count;
    }
  } else {
    for (std::uint32_t r = 1; r <= recordCount_; ++r) {
      loadRecord(r, true);
      if (passes()) ++count;
    }
  }
  returnTo(saved, savedEof, savedBof);
  return count;
}

void Table::scan(const std::function<void(std::uint32_t recno)>& visit) {
  checkBrowse();
  // Visits every record from 1 to the count read here, whatever the filter or deleted flag; the
  // position is restored even when visit throws.
  const std::uint32_t saved = eof_ ? 0 : recno_;
  const bool savedEof = eof_, savedBof = bof_;
  const std::uint32_t count = recordCount();
  invalidateCache();  // other processes' edits since the last walk are read too
  try {
    for (std::uint32_t recno = 1; recno <= count; ++recno) {
      loadRecord(recno, true);
      eof_ = bof_ = false;
      visit(recno);
    }
  } catch (...) {
    returnTo(saved, savedEof, savedBof);
    throw;
  }
  returnTo(saved, savedEof, savedBof);
}

// Back where a walk that did not move the order started (`recno` 0, or one
// that a zap or pack took away: past the end).
void Table::returnTo(std::uint32_t recno, bool eof, bool bof) {
  // A record number beyond the current count leaves the table past the end with a blank record.
  if (recno != 0 && recno <= recordCount_) {
    loadRecord(recno, false);
  } else {
    recno_ = recordCount_ + 1;
    setBlankRecord();
  }
  eof_ = eof;
  bof_ = bof;
}

std::uint32_t Table::settledRecordCount() {
  if (!dbf_ || exclusive()) return recordCount_;
  // Waits out an append in progress, which holds the header lock from its record write to its
  // count write. Inside the lock, readCountFromDisk reads only once.
  recordCount_ = underSharedHeaderLock([&] { return readCountFromDisk(); });
  return recordCount_;
}

void Table::refresh() {
  checkBrowse();
  invalidateCache();
  recordCount_ = readCountFromDisk();
  // The current record is re-read only while it still lies within the new count.
  if (!eof_ && recno_ >= 1 && recno_ <= recordCount_) loadRecord(recno_, false);
}

void Table::setOrder(OrderCursor* order) {
  checkBrowse();
  order_ = order != nullptr ? order : natural_.get();
  // The new order is positioned on the current record, which is not reloaded.
  if (!eof_) order_->positionOn(recno_, *this);
}

// Maintainers are held as plain pointers; removal erases every copy of the pointer.
void Table::addIndexMaintainer(IndexMaintainer* maintainer) { maintainers_.push_back(maintainer); }

void Table::removeIndexMaintainer(IndexMaintainer* maintainer) {
  maintainers_.erase(std::remove(maintainers_.begin(), maintainers_.end(), maintainer), maintainers_.end());
}

// ---- filters ----

void Table::setFilter(std::string_view expression) {
  checkBrowse();
  Expression compiled = Expression::compile(expression, *this);
  // An expression that is not logical is refused before the old filter is replaced.
  if (compiled.resultType() != ValueType::Logical) {
    throw Error(ErrorKind::BadExpression, fmt::format("filter \"{}\" is not a logical expression", expression));
  }
  filter_.emplace(std::move(compiled));
  // Moves to the first record that passes the new filter.
  first();
}

void Table::clearFilter() {
  checkBrowse();
  filter_.reset();
  first();
}

std::string Table::filterText() const { return filter_ ? filter_->text() : std::string(); }

std::optional<FieldInfo> Table::findField(std::string_view name) const {
  const auto index = fieldIndex(name);
  if (!index) return std::nullopt;
  const FieldDef& f = fields_[*index];
  FieldInfo info;
  info.index = *index;
  info.length = f.length;
  info.decimals = f.decimals;
  // Maps storage kinds to expression types: DateTime reports as Date, and memo, raw and other
  // kinds report as Character.
  switch (f.kind()) {
    case FieldKind::Numeric:
    case FieldKind::Integer:
    case FieldKind::Double:
    case FieldKind::Currency: info.type = ValueType::Numeric; break;
    case FieldKind::Date:
    case FieldKind::DateTime: info.type = ValueType::Date; break;
    case FieldKind::Logical: info.type = ValueType::Logical; break;
    default: info.type = ValueType::Character; break;
  }
  return info;
}

Value Table::fieldValue(int index) const { return getValue(index); }

// ---- editing ----

void Table::lockWithRetry(const std::function<bool()>& tryLock, const char* what) {
  // Example with lockTries 3: try, sleep, try, sleep, try, then throw. There is no sleep after the
  // last attempt.
  for (int attempt = 1;; ++attempt) {
    if (tryLock()) return;
    if (attempt >= options_.lockTries) {
      throw Error(ErrorKind::Locked, fmt::format("{}: {} is locked by another user", path_, what));
    }
    std::this_thread::sleep_for(options_.lockRetryDelay);
  }
}

void Table::lockHeader(LockKind kind) {
  lockWithRetry([&] { return locks_->tryHeader(*dbf_, kind); }, "the table header");
  // The flag is set only once the lock is held, so unlockHeader never releases a lock it did not
  // take.
  headerLocked_ = true;
}

void Table::unlockHeader() {
  if (!headerLocked_) return;
  locks_->unlockHeader(*dbf_);
  headerLocked_ = false;
}

void Table::unlockRecord() {
  if (!recordLocked_) return;
  // Releases the lock on recno_, which edit() locked and which stays the same until post or
  // cancel.
  locks_->unlockRecord(*dbf_, recno_);
  recordLocked_ = false;
}

void Table::append() {
  checkBrowse();
  requireWritable();
  // Remembered so cancel() can go back to the record that was current before the append.
  recnoBeforeAppend_ = eof_ ? 0 : recno_;
  setBlankRecord();
  pendingMemos_.clear();
  state_ = State::Append;
  // This number is provisional; postAppend takes the real one from the count on disk under the
  // header lock.
  recno_ = recordCount_ + 1;
  eof_ = bof_ = false;
}

void Table::edit() {
  // Already editing or appending: nothing to do.
  if (state_ != State::Browse) return;
  requireWritable();
  requireRecord();
  if (!exclusive()) {
    const std::uint32_t recno = recno_;
    lockWithRetry([&] { return locks_->tryRecord(*dbf_, recno); }, "the record");
    recordLocked_ = true;
    try {
      // Once locked, the record is re-read past the cache, so the edit starts from any change made
      // by another process.
      invalidateCache();
      loadRecord(recno_, false);
    } catch (...) {
      unlockRecord();
      throw;
    }
  }
  // The before-image feeds the index maintainers at post and cancel() restores it.
  before_ = record_;
  pendingMemos_.clear();
  state_ = State::Edit;
}

void Table::beginChange() {
  if (state_ == State::Browse) edit();
}

void Table::post() {
  switch (state_) {
    case State::Browse: return;
    case State::Edit: postEdit(); break;
    case State::Append: postAppend(); break;
  }
}

void Table::writeRecordAt(std::uint32_t recno, bool withEndOfFile) {
  const std::uint64_t offset = headerLength_ + static_cast<std::uint64_t>(recno - 1) * recordLength_;
  // Encrypts a copy, so record_ stays readable after the write.
  std::vector<std::uint8_t> stored = record_;
  sealRecord(recno, stored.data());
  if (withEndOfFile) stored.push_back(dbf::kEndOfFile);
  dbf_->writeAt(offset, stored.data(), stored.size());
  // The write makes any cached chunk stale.
  invalidateCache();
}

void Table::writeCount(std::uint32_t count) {
  std::uint8_t* at = headerBytes_.data() + dbf::kOffsetUpdateDate;
  // The cached header bytes are updated first, and 7 bytes from the update-date offset are written
  // from them.
  putDateAndCount(at, count);
  dbf_->writeAt(dbf::kOffsetUpdateDate, at, 7);
}

void Table::postEdit() {
  // Memos are written first so the memo pointers in record_ are final before the maintainers or
  // the file see it.
  writePendingMemos();
  RecordView before(*this, before_, recno_);
  std::size_t told = 0;
  try {
    for (; told < maintainers_.size(); ++told) maintainers_[told]->recordChanging(recno_, before, *this);
    writeRecordAt(recno_, false);
  } catch (...) {
    // If a maintainer or the write fails, only the maintainers already told are told of the
    // failure. The state stays Edit and the record lock is kept.
    for (std::size_t i = 0; i < told; ++i) maintainers_[i]->recordChangeFailed();
    throw;
  }
  for (std::size_t i = 0; i < maintainers_.size(); ++i) {
    try {
      maintainers_[i]->recordChanged(recno_, before, *this);
    } catch (...) {
      // A maintainer failing after the write leaves the later maintainers told of the failure.
      for (std::size_t rest = i + 1; rest < maintainers_.size(); ++rest) maintainers_[rest]->recordChangeFailed();
      throw;
    }
  }
  unlockRecord();
  state_ = State::Browse;
  order_->positionOn(recno_, *this);
}

void Table::postAppend() {
  writePendingMemos();
  // The header lock is taken after the memos are written. It is held from the record write through
  // the count write, the order readCountFromDisk relies on.
  if (!exclusive()) lockHeader(LockKind::Exclusive);
  try {
    // The count is read from disk under the lock, so two appenders in different processes never
    // take the same record number.
    const std::uint32_t count = exclusive() ? recordCount_ : readCountFromDisk();
    if (count >= dbf::maxRecords(headerLength_, recordLength_)) {
      throw Error(ErrorKind::InvalidArgument, path_ + ": table is full");
    }
    const std::uint32_t recno = count + 1;
    writeRecordAt(recno, true);
    recno_ = recno;
    // Maintainers learn of the record after it is written and before the count makes it visible.
    for (IndexMaintainer* m : maintainers_) m->recordAppended(recno, *this);
    writeCount(recno);
    recordCount_ = recno;
  } catch (...) {
    unlockHeader();
    throw;
  }
  unlockHeader();
  state_ = State::Browse;
  eof_ = bof_ = false;
  order_->positionOn(recno_, *this);
}

void Table::cancel() {
  // Memo data is written to the file only at post, so dropping the pending map leaves nothing
  // behind on disk.
  pendingMemos_.clear();
  if (state_ == State::Edit) {
    record_ = before_;
    unlockRecord();
    state_ = State::Browse;
  } else if (state_ == State::Append) {
    state_ = State::Browse;
    if (recnoBeforeAppend_ != 0) {
      // Back to the record that was current before append(), or to end of file when there was
      // none.
      go(recnoBeforeAppend_);
    } else {
      eof_ = true;
      recno_ = recordCount_ + 1;
      setBlankRecord();
    }
  }
}

void Table::remove() {
  // A pending change is posted first; edit() then locks the record, and post() writes the flag.
  checkBrowse();
  edit();
  record_[0] = dbf::kDeletedMark;
  post();
}

void Table::recall() {
  checkBrowse();
  edit();
  record_[0] = dbf::kLiveMark;
  post();
}

// The emptiness test covers a table that has no record loaded.
bool Table::isDeleted() const { return !record_.empty() && record_[0] == dbf::kDeletedMark; }

// ---- memos ----

std::uint32_t Table::memoPointer(int index, const std::vector<std::uint8_t>& record) const {
  const FieldDef& f = fields_[index];
  const std::uint8_t* p = record.data() + f.offset;
  // Four-byte fields are binary little-endian block numbers. Other widths hold decimal text, which
  // may have leading blanks or NUL bytes.
  if (f.length == 4) return bytes::getLe32(p);
  std::uint64_t block = 0;
  bool digits = false;
  for (int i = 0; i < f.length; ++i) {
    const std::uint8_t c = p[i];
    if (c >= '0' && c <= '9') {
      block = block * 10 + (c - '0');
      digits = true;
      if (block > 0xFFFFFFFFu) break;
    } else if (c != ' ' && c != 0) {
      block = 0x100000000u;
      break;
    } else if (digits) {
      block = 0x100000000u;
      break;
    }
  }
  if (block > 0xFFFFFFFFu) {
    throw Error(ErrorKind::Corrupt, fmt::format("{}: record {}: field {} holds no memo pointer", path_, recno_, f.name));
  }
  return static_cast<std::uint32_t>(block);
}

std::string Table::readMemo(int index, const std::vector<std::uint8_t>& record) const {
  const std::uint32_t block = memoPointer(index, record);
  // Block 0 means an empty memo, and the memo file is not read.
  if (block == 0) return {};
  try {
    return memo_->read(block);
  } catch (const Error& e) {
    // The memo file's error keeps its kind but gains the record number and field name.
    throw Error(e.kind(), fmt::format("record {}: field {}: {}", recno_, fields_[index].name, e.what()));
  }
}

void Table::setMemoPointer(int index, std::uint32_t block) {
  const FieldDef& f = fields_[index];
  std::uint8_t* p = record_.data() + f.offset;
  if (f.length == 4) {
    bytes::putLe32(p, block);
    return;
  }
  // Block 0 blanks the field; any other block is right-aligned, so block 37 in a 10-wide field is
  // eight blanks followed by 37.
  const std::string text = block == 0 ? std::string(f.length, ' ') : fmt::format("{:>{}}", block, f.length);
  std::memcpy(p, text.data(), f.length);
}

void Table::writePendingMemos() {
  for (const auto& [index, data] : pendingMemos_) {
    // Assigning an empty memo clears the pointer without writing a block.
    if (data.empty()) {
      setMemoPointer(index, 0);
      continue;
    }
    const std::uint32_t type = fields_[index].kind() == FieldKind::Memo ? fpt::kTypeText : fpt::kTypePicture;
    const std::uint32_t old = memoPointer(index, record_);
    // The old pointer is passed along with the new data. In shared mode the write locks, trying
    // lockTries times.
    setMemoPointer(index, memo_->write(old, data, type, !exclusive(), options_.lockTries));
  }
  pendingMemos_.clear();
}

}  // namespace xbase
