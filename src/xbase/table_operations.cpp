// Whole-table operations: zap, pack and the copies between tables.

#include <cstring>

#include <fmt/format.h>

#include "adt_header.h"
#include "bytes.h"
#include "companion_path.h"
#include "dbf_format.h"
#include "dbf_header.h"
#include "field_codec.h"
#include "memo_file.h"
#include "record_order.h"
#include "table_locks.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase {

namespace {

// Throws InvalidArgument, naming the operation, unless the table is open exclusively.
void requireExclusive(const Table& table, const char* what) {
  if (!table.exclusive()) {
    throw Error(ErrorKind::InvalidArgument, fmt::format("{}: {} needs the table open exclusively", table.path(), what));
  }
}

}  // namespace

// Runs after the records change wholesale: drops cached records, rebuilds every maintainer's
// indexes from the new contents, then moves to the first record.
void Table::afterRewrite() {
  invalidateCache();
  for (IndexMaintainer* m : maintainers_) m->rebuildAll();
  first();
}

// The count goes to 0 before the file shrinks, so a crash in between leaves an
// empty table with stray bytes, never a count that outruns the file.
void Table::zap() {
  checkBrowse();
  requireWritable();
  requireExclusive(*this, "zap");
  writeCount(0);
  recordCount_ = 0;
  dbf_->truncate(headerLength_);
  // The end-of-file marker goes straight after the header, where the first record would start.
  const std::uint8_t eof = dbf::kEndOfFile;
  dbf_->writeAt(headerLength_, &eof, 1);
  if (memo_) memo_->clear();
  afterRewrite();
}

// The packed table is built beside the original and renamed over it, so either
// the old or the new file survives a crash. Memo blocks stay where they are
// (the pointers of kept records stay valid); copyTo compacts a memo file.
void Table::pack() {
  checkBrowse();
  requireWritable();
  requireExclusive(*this, "pack");
  const std::string temporary = path_ + ".pack";
  auto out = fs_->open(temporary, OpenMode::CreateTruncate);
  std::vector<std::uint8_t> header = headerBytes_;
  std::vector<std::uint8_t> buffer;
  std::uint64_t at = headerLength_;
  std::uint32_t kept = 0;
  for (std::uint32_t r = 1; r <= recordCount_; ++r) {
    loadRecord(r, true);
    if (record_[0] == dbf::kDeletedMark) continue;
    ++kept;
    // Sealed under its new number, kept, not its old number r.
    sealRecord(kept, record_.data());
    buffer.insert(buffer.end(), record_.begin(), record_.end());
    // Records are written in chunks of at least 256 KiB. The rest, with the end-of-file marker,
    // goes in one final write.
    if (buffer.size() >= 256 * 1024) {
      out->writeAt(at, buffer.data(), buffer.size());
      at += buffer.size();
      buffer.clear();
    }
  }
  buffer.push_back(dbf::kEndOfFile);
  out->writeAt(at, buffer.data(), buffer.size());
  // The header is written last, carrying the kept count, after every record is in place.
  putDateAndCount(header.data() + dbf::kOffsetUpdateDate, kept);
  out->writeAt(0, header.data(), header.size());
  out->sync();
  // The copy is locked exclusively before the rename, so no one else can open it once it takes the
  // table's name. If the lock fails, the original file is not renamed over.
  if (!TableLocks::tryOpenMode(*out, LockKind::Exclusive)) {
    throw Error(ErrorKind::Locked, path_ + ": packed copy is in use by another user");
  }
  fs_->rename(temporary, path_);
  dbf_ = std::move(out);
  headerBytes_ = std::move(header);
  recordCount_ = kept;
  afterRewrite();
}

void Table::copyStructureTo(const std::string& path) const {
  // The target's kind comes from its name: an ADT name gives an ADT table, and any other name
  // gives a Cdx-kind DBF.
  const TableKind targetKind = isAdtName(path) ? TableKind::Adt : TableKind::Cdx;
  std::vector<std::uint8_t> header;
  // For the same kind, the header is reused as it is. Otherwise it is built again from the fields,
  // without the ADT pad fields.
  if (targetKind == kind_) {
    header = headerBytes_;
  } else {
    std::vector<FieldDef> fields = fields_;
    std::erase_if(fields, isAdtPadField);
    header = targetKind == TableKind::Adt ? makeAdtHeader(std::move(fields), {}).bytes : makeDbfHeader(fields).bytes;
  }
  putDateAndCount(header.data() + dbf::kOffsetUpdateDate, 0);
  // The new table has no records and no index bag, so the count is zeroed and the structural-index
  // flag is cleared.
  header[dbf::kOffsetTableFlags] &= static_cast<std::uint8_t>(~dbf::kTableFlagStructuralCdx);
  header.push_back(dbf::kEndOfFile);
  bool memo = false;
  for (const auto& f : fields_) memo = memo || f.isMemo();
  // A memo file is created only when some field is a memo, with the extension the target kind
  // uses.
  if (memo) {
    MemoFile::create(*fs_, companionPath(*fs_, path, targetKind == TableKind::Adt ? adt::kMemoExtension : "fpt"));
  }
  auto file = fs_->open(path, OpenMode::CreateTruncate);
  file->writeAt(0, header.data(), header.size());
}

void Table::copyTo(const std::string& path) {
  checkBrowse();
  copyStructureTo(path);
  OpenOptions options;
  options.share = ShareMode::Exclusive;
  options.fileSystem = fs_;
  options.password = options_.password;
  // Reopened exclusively with the same file system and password, so an encrypted copy can be
  // written.
  auto target = Table::open(path, options);
  target->appendFrom(*this);
  target->close();
}

std::uint32_t Table::appendFrom(Table& source) {
  // Appending to itself would have source and target share one cursor and one record buffer.
  if (&source == this) throw Error(ErrorKind::InvalidArgument, path_ + ": cannot append a table to itself");
  checkBrowse();
  requireWritable();
  source.checkBrowse();

  struct Mapping {
    int target;
    int source;
    bool sameLayout;
  };
  std::vector<Mapping> mappings;
  // Fields are paired by name. A target field with no source field of that name is left as
  // append() set it.
  for (int t = 0; t < fieldCount(); ++t) {
    const auto s = source.fieldIndex(fields_[t].name);
    if (!s) continue;
    const FieldDef& tf = fields_[t];
    const FieldDef& sf = source.fields_[*s];
    // Memo bytes are a block pointer into the source's memo file, so a memo is never byte-copied.
    // It goes through setValue, like any field whose layout differs.
    const bool same = tf.type == sf.type && tf.length == sf.length && tf.decimals == sf.decimals && !tf.isMemo();
    mappings.push_back({t, *s, same});
  }

  // The source's position is remembered (0 when at eof) and restored afterwards, if that record
  // still exists.
  const std::uint32_t savedRecno = source.eof_ ? 0 : source.recno_;
  std::uint32_t appended = 0;
  for (bool more = source.first(); more; more = source.next()) {
    append();
    try {
      // Copies the deletion mark byte.
      record_[0] = source.record_[0];
      for (const Mapping& m : mappings) {
        const FieldDef& tf = fields_[m.target];
        const FieldDef& sf = source.fields_[m.source];
        if (m.sameLayout) {
          std::memcpy(record_.data() + tf.offset, source.record_.data() + sf.offset, tf.length);
          continue;
        }
        std::string text = sf.kind() == FieldKind::Numeric ? codec::trim(source.getString(m.source))
                                                           : source.getString(m.source);
        // Trailing spaces from a Character field are dropped before they go into a memo: "AB  "
        // becomes "AB". An all-blank value becomes empty, because npos + 1 wraps to 0.
        if (sf.kind() == FieldKind::Character && tf.isMemo()) text.erase(text.find_last_not_of(' ') + 1);
        setValue(m.target, text);
      }
      post();
    } catch (...) {
      // The half-filled appended record is cancelled before the error goes on.
      cancel();
      throw;
    }
    ++appended;
  }
  if (savedRecno != 0 && savedRecno <= source.recordCount_) source.go(savedRecno);
  return appended;
}

}  // namespace xbase
