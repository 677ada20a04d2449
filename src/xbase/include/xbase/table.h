#pragma once
// One open DBF table with its FPT memo file: the record buffer, navigation in
// the current order, edits and appends with xBase locking, record filters, and
// the whole-table operations (zap, pack, copies).
//
// The current record is edited in memory: the first set* call (or edit())
// locks the record in shared mode and re-reads it from disk; post() writes it
// (memos first, then the record) and lets the lock go; cancel() drops the
// changes. Navigating or closing posts pending changes first. append() starts a
// blank record that gets its number and becomes part of the table at post().
//
// Thread-compatible: one thread at a time per Table.

#include <chrono>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xbase/expression.h"
#include "xbase/field.h"
#include "xbase/file.h"
#include "xbase/value.h"

namespace xbase {

class OrderCursor;
class IndexMaintainer;
class IndexSet;
class MemoFile;
class TableLocks;
struct TableCiphers;
struct DbfHeader;

enum class ShareMode { Shared, Exclusive };
enum class AccessMode { ReadOnly, ReadWrite };
// Cdx: DBF data with FPT memos and CDX indexes. Adt: our own layout of the same
// engine (.adt data, .adm memos, .adi index; docs/adt.md), optionally encrypted.
enum class TableKind { Cdx, Adt };

struct OpenOptions {
  ShareMode share = ShareMode::Shared;
  AccessMode access = AccessMode::ReadWrite;
  FileSystem* fileSystem = nullptr;  // defaultFileSystem() when null (xbase/scoped_file_system.h)
  // A lock held by someone else is tried this many times, lockRetryDelay apart,
  // before Error(Locked).
  int lockTries = 50;
  std::chrono::milliseconds lockRetryDelay{20};
  // open: the kind the file must be (Error(InvalidArgument) otherwise); unset
  // takes whatever the header says. create: unset makes an ADT table for a name
  // ending in ".adt" (any case), a DBF table otherwise.
  std::optional<TableKind> kind{};
  // The password of an encrypted ADT table (ignored for a plain one); for
  // create, a non-empty password makes an encrypted ADT table.
  std::string password{};
};

class Table final : public FieldResolver, public RecordContext {
 public:
  // Throws NotFound, Locked (an exclusive open elsewhere, or any open when
  // asking for exclusive), Corrupt.
  static std::unique_ptr<Table> open(const std::string& path, const OpenOptions& options = {});
  // Creates the .DBF (and .FPT when there are memo fields), replacing existing
  // files, and opens it with `options`. Fields go through normaliseNewFields.
  static std::unique_ptr<Table> create(const std::string& path, std::vector<FieldDef> fields,
                                       const OpenOptions& options = {ShareMode::Exclusive});

  ~Table() override;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Posts pending changes and closes the files; the object is unusable after.
  void close();

  const std::string& path() const { return path_; }
  std::string memoPath() const;
  bool exclusive() const { return options_.share == ShareMode::Exclusive; }
  bool readOnly() const { return options_.access == AccessMode::ReadOnly; }
  std::uint8_t version() const;
  TableKind kind() const { return kind_; }
  bool encrypted() const { return ciphers_ != nullptr; }
  FileSystem& fileSystem() { return *fs_; }
  // Where the table's index files are opened: the table's file system, or one
  // that encrypts every index page for an encrypted ADT table.
  FileSystem& indexFileSystem() { return pageCipherFs_ ? *pageCipherFs_ : *fs_; }
  const OpenOptions& options() const { return options_; }

  // Structure.
  int fieldCount() const { return static_cast<int>(fields_.size()); }
  const FieldDef& field(int index) const { return fields_.at(index); }
  const std::vector<FieldDef>& fields() const { return fields_; }
  std::optional<int> fieldIndex(std::string_view name) const;  // case-insensitive
  int recordLength() const;

  // Header byte 28 bit 0x01: a structural .CDX belongs to this table.
  bool hasStructuralIndex() const;
  // REQUIRES: writable. The index layer sets it when it creates the .CDX.
  void setHasStructuralIndex(bool present);

  // Navigation through the current order, skipping records the filter hides.
  // Each returns false when it ran off the end (eof() or bof() then holds).
  bool first();
  bool last();
  bool next();
  bool prior();
  // Goes to a record by number, filter or not. Throws NotFound when there is none.
  void go(std::uint32_t recno);
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  std::uint32_t recno() const { return recno_; }
  // The number of records, deleted ones included; in shared mode re-read from
  // disk, so other processes' appends count.
  std::uint32_t recordCount();
  // The records the filter lets through (all records without a filter).
  std::uint32_t visibleCount();
  // Re-reads the record count and the current record from disk.
  void refresh();
  // Makes every record in turn the current one, in file order, deleted ones and
  // those the filter hides too, reading many records at a time (whole-table work
  // such as building an index); the position is put back afterwards.
  void scan(const std::function<void(std::uint32_t recno)>& visit);
  // Reads every memo of every record, deleted ones too, and reports each memo
  // that cannot be read and each pair of memos that share blocks (cross-linked,
  // as two writers that handed out the same free blocks leave them), one line
  // each; empty when all is well. The position is kept.
  std::vector<std::string> checkMemos();
  // The record count once no other process is part-way through an append: an
  // append holds the header lock from its record's write to its count's, and
  // indexes the record before it counts it.
  std::uint32_t settledRecordCount();

  // Orders and index maintenance (the index layer plugs in here). The table
  // does not own them. nullptr restores the natural order.
  void setOrder(OrderCursor* order);
  // The indexes open with this table: its structural .CDX bag is opened with the
  // table (and rebuilt when found damaged); other bags, IDX files, tag orders,
  // seeks and index-answered filters go through here (xbase/index_set.h).
  IndexSet& indexes();
  OrderCursor* order() const { return order_; }
  void addIndexMaintainer(IndexMaintainer* maintainer);
  void removeIndexMaintainer(IndexMaintainer* maintainer);

  // Filters: an xBase logical expression over this table's fields. Setting or
  // clearing one moves to the first visible record, as the dataset components do.
  void setFilter(std::string_view expression);  // throws BadExpression
  void clearFilter();
  bool hasFilter() const { return filter_.has_value(); }
  std::string filterText() const;
  // Whether the current record passes the filter.
  bool visible() const;

  // Editing.
  void append();  // starts a blank record; REQUIRES: writable
  void edit();    // locks (shared mode) and re-reads the current record
  void post();
  void cancel();
  void remove();  // marks the current record deleted, at once
  void recall();
  bool isDeleted() const;
  bool editing() const { return state_ != State::Browse; }

  // Field access by name (case-insensitive) or index. Throws NotFound for an
  // unknown name and InvalidArgument for a value the field cannot take.
  std::string getString(std::string_view name) const;  // padding kept; memos as text
  std::string getTrimmed(std::string_view name) const;  // blanks around removed
  std::int64_t getInteger(std::string_view name) const;  // rounded half to even
  double getDouble(std::string_view name) const;
  Date getDate(std::string_view name) const;
  bool getLogical(std::string_view name) const;
  std::string getMemo(std::string_view name) const;  // text or bytes
  Value getValue(std::string_view name) const;
  bool isBlank(std::string_view name) const;  // never assigned / empty

  void setString(std::string_view name, std::string_view value);
  void setInteger(std::string_view name, std::int64_t value);
  void setDouble(std::string_view name, double value);
  void setDate(std::string_view name, Date value);
  void setLogical(std::string_view name, bool value);
  void setMemo(std::string_view name, std::string_view value);
  void setValue(std::string_view name, const Value& value);
  void clearField(std::string_view name);

  std::string getString(int index) const;
  Value getValue(int index) const;
  void setValue(int index, const Value& value);

  // Raw bytes of the current record (deleted flag first) and of one field.
  const std::vector<std::uint8_t>& recordBytes() const { return record_; }
  std::string rawField(int index) const;

  // Whole-table operations.
  void zap();   // REQUIRES: exclusive, writable
  void pack();  // REQUIRES: exclusive, writable; drops deleted records
  // A new empty table with this structure (and memo file when there are memos).
  // Its kind follows the new name as for create; an ADT copy of an encrypted
  // ADT table is encrypted under the same key, any other ADT copy is plain.
  void copyStructureTo(const std::string& path) const;
  // A new table holding the records this table's filter lets through.
  void copyTo(const std::string& path);
  // Appends every visible record of `source`, matching fields by name.
  // Returns how many records were appended.
  std::uint32_t appendFrom(Table& source);

  // FieldResolver
  std::optional<FieldInfo> findField(std::string_view name) const override;
  // RecordContext: the current record.
  Value fieldValue(int index) const override;
  bool deleted() const override { return isDeleted(); }
  std::uint32_t recordNumber() const override { return recno_; }

 private:
  enum class State { Browse, Edit, Append };
  class NaturalOrder;
  class RecordView;

  Table(FileSystem& fs, std::string path, OpenOptions options);
  void openFiles();
  void openAdtExtension(DbfHeader& header);  // also gives ADT fields their whole names
  void sealRecord(std::uint32_t recno, std::uint8_t* record) const;
  void unsealRecord(std::uint32_t recno, std::uint8_t* record) const;
  void lockOpenMode();
  DbfHeader readHeaderConsistently();
  int requireField(std::string_view name) const;
  void requireWritable() const;
  void requireRecord() const;
  void beginChange();
  void checkBrowse();

  void loadRecord(std::uint32_t recno, bool sequential);
  void setBlankRecord();
  bool passes();
  bool settle(std::optional<std::uint32_t> found, bool forward);
  void writeRecordAt(std::uint32_t recno, bool withEndOfFile);
  void writeCount(std::uint32_t count);
  std::uint32_t readCountFromDisk();
  std::uint32_t readCountOnce();
  void postAppend();
  void postEdit();
  void writePendingMemos();
  std::uint32_t memoPointer(int index, const std::vector<std::uint8_t>& record) const;
  std::string readMemo(int index, const std::vector<std::uint8_t>& record) const;
  Value valueOf(int index, const std::vector<std::uint8_t>& record) const;
  std::string textOf(int index, const std::vector<std::uint8_t>& record) const;
  std::string memoOf(int index, const std::vector<std::uint8_t>& record) const;
  void store(int index, std::string_view bytes);
  [[noreturn]] void cannotTake(int index, const char* what) const;
  void setMemoPointer(int index, std::uint32_t block);
  void lockWithRetry(const std::function<bool()>& tryLock, const char* what);
  void lockHeader(LockKind kind);
  void unlockHeader();
  template <typename Read>
  auto underSharedHeaderLock(Read read) -> decltype(read());
  void unlockRecord();
  void invalidateCache() { cacheCount_ = 0; }
  void returnTo(std::uint32_t recno, bool eof, bool bof);
  void afterRewrite();

  FileSystem* fs_;
  std::string path_;
  OpenOptions options_;
  std::unique_ptr<File> dbf_;
  std::unique_ptr<MemoFile> memo_;
  std::unique_ptr<TableLocks> locks_;
  bool headerLocked_ = false;
  TableKind kind_ = TableKind::Cdx;
  std::unique_ptr<TableCiphers> ciphers_;  // encrypted ADT tables only
  std::unique_ptr<FileSystem> pageCipherFs_;  // over fs_, with ciphers_->pages
  std::uint8_t version_ = 0;
  std::uint8_t tableFlags_ = 0;
  std::uint16_t headerLength_ = 0;
  std::uint16_t recordLength_ = 0;
  std::uint32_t recordCount_ = 0;
  bool binaryMemoPointers_ = false;
  std::vector<std::uint8_t> headerBytes_;
  std::vector<FieldDef> fields_;
  std::unordered_map<std::string, int> fieldByName_;

  State state_ = State::Browse;
  std::uint32_t recno_ = 0;
  std::uint32_t recnoBeforeAppend_ = 0;
  bool eof_ = true;
  bool bof_ = true;
  bool recordLocked_ = false;
  std::vector<std::uint8_t> record_;
  std::vector<std::uint8_t> before_;
  std::map<int, std::string> pendingMemos_;

  std::vector<std::uint8_t> cache_;
  std::uint32_t cacheFirst_ = 0;
  std::uint32_t cacheCount_ = 0;

  std::unique_ptr<OrderCursor> natural_;
  std::unique_ptr<IndexSet> indexes_;
  OrderCursor* order_ = nullptr;
  std::vector<IndexMaintainer*> maintainers_;
  std::optional<Expression> filter_;
};

}  // namespace xbase
