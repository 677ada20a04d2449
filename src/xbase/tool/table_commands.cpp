// The tool's table commands: info, dump, create, append, pack, zap, copy.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "command.h"
#include "csv_reader.h"
#include "xbase/error.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace xbase::tool {

namespace {

// Opens positional argument 0 as the table, with the password from tablePassword; the read-only
// commands ask for shared access, while pack and zap ask for exclusive access because they rewrite
// the whole table.
std::unique_ptr<Table> openTable(const Arguments& a, ShareMode share, AccessMode access) {
  OpenOptions options;
  options.share = share;
  options.access = access;
  options.password = tablePassword(a);
  return Table::open(a.positional(0, "TABLE"), options);
}

int info(const std::vector<std::string>& args) {
  const Arguments a(args);
  auto table = openTable(a, ShareMode::Shared, AccessMode::ReadOnly);
  // Tables of kind Cdx are reported as DBF; every other kind is reported as ADT, and encrypted()
  // adds the note.
  fmt::print("table: {}\nversion: 0x{:02X}\nrecords: {}\nrecord length: {}\nstructural index: {}\nkind: {}\n",
             table->path(), table->version(), table->recordCount(), table->recordLength(),
             table->hasStructuralIndex() ? "yes" : "no",
             table->kind() == TableKind::Cdx ? "DBF" : (table->encrypted() ? "ADT, encrypted" : "ADT"));
  bool memo = false;
  // The memo path line appears only when at least one field is a memo field.
  for (const auto& f : table->fields()) memo = memo || f.isMemo();
  if (memo) fmt::print("memo file: {}\n", table->memoPath());
  fmt::print("fields: {}\n", table->fieldCount());
  std::size_t nameWidth = 10;  // ADT names may be longer: the columns stay aligned
  // The name column is as wide as the longest field name, and never narrower than 10 characters.
  for (const auto& f : table->fields()) nameWidth = std::max(nameWidth, f.name.size());
  for (const auto& f : table->fields()) {
    fmt::print("  {:<{}} {} {:>3} {:>2}{}\n", f.name, nameWidth, f.type, f.length, f.decimals,
               (f.flags & 0x04) != 0 ? " binary" : "");
  }
  return 0;
}

int dump(const std::vector<std::string>& args) {
  const Arguments a(args);
  auto table = openTable(a, ShareMode::Shared, AccessMode::ReadOnly);
  // The tag order and the filter are set before first(), so the walk below follows that order and
  // skips the records that the filter excludes.
  if (const std::string* tag = a.option("tag")) table->indexes().setOrder(*tag);
  if (const std::string* filter = a.option("filter")) table->setFilter(*filter);
  // first() and next() return false once no record is left, so an empty table prints nothing.
  for (bool more = table->first(); more; more = table->next()) {
    // One line per record: the record number, then '*' for a deleted record or a space, then each
    // field's text passed through escapeForLine, all separated by tabs.
    std::string line = fmt::format("{}\t{}", table->recno(), table->isDeleted() ? '*' : ' ');
    for (int i = 0; i < table->fieldCount(); ++i) line += "\t" + escapeForLine(table->getString(i));
    std::puts(line.c_str());
  }
  return 0;
}

int create(const std::vector<std::string>& args) {
  const Arguments a(args);
  const std::string& path = a.positional(0, "TABLE");
  const std::string* fieldList = a.option("fields");
  if (fieldList == nullptr) throw Error(ErrorKind::InvalidArgument, "missing --fields");
  // An existing file is refused before anything is written, so create never replaces a table.
  if (hostFileSystem().exists(path)) throw Error(ErrorKind::InvalidArgument, path + " already exists");
  OpenOptions options;
  options.share = ShareMode::Exclusive;
  options.password = tablePassword(a);
  // The new table is closed at once and holds no records.
  Table::create(path, parseFieldList(*fieldList), options)->close();
  return 0;
}

int append(const std::vector<std::string>& args) {
  const Arguments a(args);
  const std::string* csvPath = a.option("csv");
  if (csvPath == nullptr) throw Error(ErrorKind::InvalidArgument, "missing --csv");
  std::ifstream in(*csvPath, std::ios::binary);
  if (!in) throw Error(ErrorKind::NotFound, "cannot read " + *csvPath);
  std::stringstream text;
  // The whole file is read as bytes into one string, and only then parsed.
  text << in.rdbuf();
  const auto rows = parseCsv(text.str());
  if (rows.empty()) throw Error(ErrorKind::InvalidArgument, *csvPath + " has no header row");

  auto table = openTable(a, ShareMode::Shared, AccessMode::ReadWrite);
  std::vector<int> columns;
  // Every header name is mapped to a field index before the first append, so an unknown column
  // fails while the table is still unchanged.
  for (const auto& name : rows[0]) {
    const auto index = table->fieldIndex(name);
    if (!index) throw Error(ErrorKind::NotFound, fmt::format("{}: no field {}", table->path(), name));
    columns.push_back(*index);
  }
  std::size_t appended = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    // A row that holds a single empty value is skipped; it is neither appended nor reported as a
    // short row.
    if (row.size() == 1 && row[0].empty()) continue;
    // Rows are numbered from 1 with the header as row 1, so r = 1 is reported as row 2. Records
    // posted before a failing row stay in the table.
    if (row.size() != columns.size()) {
      throw Error(ErrorKind::InvalidArgument,
                  fmt::format("{} row {}: {} values for {} columns", *csvPath, r + 1, row.size(), columns.size()));
    }
    table->append();
    // cancel() drops the record begun by append() when a value is refused or post() fails. The
    // error is then thrown again with the file and row in front of its message.
    try {
      for (std::size_t c = 0; c < columns.size(); ++c) table->setValue(columns[c], row[c]);
      table->post();
    } catch (const Error& e) {
      table->cancel();
      throw Error(e.kind(), fmt::format("{} row {}: {}", *csvPath, r + 1, e.what()));
    }
    ++appended;
  }
  // close() runs before the count is printed, so the count is printed only if the close succeeds.
  table->close();
  fmt::print("{} records appended\n", appended);
  return 0;
}

int pack(const std::vector<std::string>& args) {
  const Arguments a(args);
  auto table = openTable(a, ShareMode::Exclusive, AccessMode::ReadWrite);
  // The count taken before packing gives the number removed: 10 records before and 7 after prints
  // "7 records kept, 3 removed".
  const std::uint32_t before = table->recordCount();
  table->pack();
  fmt::print("{} records kept, {} removed\n", table->recordCount(), before - table->recordCount());
  table->close();
  return 0;
}

int zap(const std::vector<std::string>& args) {
  const Arguments a(args);
  auto table = openTable(a, ShareMode::Exclusive, AccessMode::ReadWrite);
  table->zap();
  table->close();
  return 0;
}

int copy(const std::vector<std::string>& args) {
  const Arguments a(args);
  auto table = openTable(a, ShareMode::Shared, AccessMode::ReadOnly);
  const std::string& target = a.positional(1, "NEWTABLE");
  // The target is checked only after the source has opened, so a missing source is reported first.
  if (hostFileSystem().exists(target)) throw Error(ErrorKind::InvalidArgument, target + " already exists");
  table->copyTo(target);
  return 0;
}

// Encrypted ADT tables take --password PASSWORD, or XBASE_PASSWORD from the environment.
const CommandRegistration kInfo({"info", "TABLE [--password P]", "the header, memo file and fields", info});
const CommandRegistration kDump({"dump", "TABLE [--tag NAME] [--filter EXPRESSION] [--password P]",
                                 "every record, tab-separated; in the order of tag NAME when given", dump});
const CommandRegistration kCreate({"create", "TABLE --fields \"NAME,C,11,0;NOTE,M,10,0;\" [--password P]",
                                   "a new table (ADT for a .adt name; encrypted with a password)", create});
const CommandRegistration kAppend({"append", "TABLE --csv FILE [--password P]",
                                   "appends the CSV rows; the header row names the fields", append});
const CommandRegistration kPack({"pack", "TABLE [--password P]", "drops the deleted records (opens exclusively)", pack});
const CommandRegistration kZap({"zap", "TABLE [--password P]", "drops every record (opens exclusively)", zap});
const CommandRegistration kCopy({"copy", "TABLE NEWTABLE [--password P]", "a new table with the same records", copy});

}  // namespace

}  // namespace xbase::tool
