/*
 * Runs one read-only SQL query over one table. The table's undeleted records are copied into a
 * fresh in-memory SQLite database, then the query is prepared under a SqlGuard, checked to be a
 * single statement that does not write, and stepped under a progress handler that stops long runs.
 * runFolderQuery first takes the table name after FROM, finds a matching .ADT or .DBF file in the
 * folder and opens it read-only. Results come back as column names and rows of optional Values,
 * with SQL NULL as nothing.
 */
#include "xbase/sql.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cctype>
#include <memory>

#include "sql_guard.h"
#include "sql_loader.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase {

namespace {

// Enough for any condition over a few records; a query that runs longer is a
// runaway (a cross join of the table with itself many times over).
constexpr int kProgressStep = 1000;
// With kProgressStep this allows 20000 × 1000 = 20 million instructions before the query is
// stopped.
constexpr int kMaxProgressSteps = 20000;  // x kProgressStep virtual-machine instructions

using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

[[noreturn]] void failed(std::string_view query, const std::string& reason) {
  throw Error(ErrorKind::BadExpression, fmt::format("SQL query \"{}\" failed: {}", query, reason));
}

[[noreturn]] void refused(std::string_view query, const std::string& reason) {
  throw Error(ErrorKind::BadExpression, fmt::format("SQL query \"{}\" refused: {}", query, reason));
}

// Each call makes its own private database, closed when the Database is destroyed. It switches off
// extension loading, turns on defensive mode, does not trust the schema and allows no attached
// databases.
Database openMemoryDatabase() {
  sqlite3* raw = nullptr;
  const int status = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(raw, sqlite3_close);
  if (status != SQLITE_OK) {
    throw Error(ErrorKind::Io, fmt::format("in-memory SQL database not opened: {}", sqlite3_errstr(status)));
  }
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_limit(db.get(), SQLITE_LIMIT_ATTACHED, 0);
  return db;
}

// SQLite calls this every kProgressStep instructions; a nonzero answer makes sqlite3_step return
// SQLITE_INTERRUPT, which happens on the 20001st call.
int stopRunaway(void* steps) { return ++*static_cast<int*>(steps) > kMaxProgressSteps ? 1 : 0; }

// A null or empty tail passes, as does one such as " ; ;".
bool onlyBlanksAndSemicolons(const char* tail) {
  for (; tail && *tail; ++tail) {
    if (*tail != ';' && !std::isspace(static_cast<unsigned char>(*tail))) return false;
  }
  return true;
}

// Integers come back as doubles. Text and blobs come back as bytes, with the length taken from
// sqlite3_column_bytes so embedded zero bytes are kept.
std::optional<Value> columnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
      return std::nullopt;
    default: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
  }
}

SqlResult runGuarded(sqlite3* db, std::string_view tableName, std::string_view query) {
  // The guard must exist before the prepare, since SQLite consults the authorizer while compiling
  // the statement.
  const SqlGuard guard(db, std::string(tableName));
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  const int status = sqlite3_prepare_v2(db, query.data(), static_cast<int>(query.size()), &raw, &tail);
  Statement statement(raw, sqlite3_finalize);
  if (status != SQLITE_OK) {
    // When the authorizer denied something, the prepare fails, and the guard's reason is reported
    // instead of SQLite's generic message.
    if (!guard.refusal().empty()) refused(query, guard.refusal());
    failed(query, sqlite3_errmsg(db));
  }
  // A query of only blanks or comments prepares with SQLITE_OK yet yields no statement.
  if (!statement) failed(query, "it holds no statement");
  if (!onlyBlanksAndSemicolons(tail)) refused(query, "only one statement is allowed");
  // sqlite3_stmt_readonly turns away any statement that could write, whatever the authorizer
  // answered.
  if (!sqlite3_stmt_readonly(statement.get())) refused(query, "only a SELECT is allowed");

  SqlResult result;
  const int columns = sqlite3_column_count(statement.get());
  for (int c = 0; c < columns; ++c) result.columns.emplace_back(sqlite3_column_name(statement.get(), c));
  int steps = 0;
  // The counter lives on this stack frame, so the handler is removed on every way out: before each
  // throw below and after the loop.
  sqlite3_progress_handler(db, kProgressStep, stopRunaway, &steps);
  for (;;) {
    const int step = sqlite3_step(statement.get());
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW) {
      sqlite3_progress_handler(db, 0, nullptr, nullptr);
      if (step == SQLITE_INTERRUPT) failed(query, "it ran too long");
      failed(query, sqlite3_errmsg(db));
    }
    std::vector<std::optional<Value>> row;
    row.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) row.push_back(columnValue(statement.get(), c));
    result.rows.push_back(std::move(row));
  }
  sqlite3_progress_handler(db, 0, nullptr, nullptr);
  return result;
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The name after the first FROM outside string literals: letters, digits and
// underscores only, optionally in "" or [] quotes, so it can only name a file
// inside the folder.
std::optional<std::string> tableNamedIn(std::string_view query) {
  // Single-quoted literals are skipped whole, and an unclosed one ends the search with nothing.
  // Words are runs of letters, digits and underscores, so "FROMAGE" is not FROM. For "SELECT *
  // FROM \"orders\" x" the answer is "orders", and for "FROM a.b" it is "a".
  std::size_t pos = 0;
  while (pos < query.size()) {
    const char c = query[pos];
    if (c == '\'') {
      const std::size_t closing = query.find('\'', pos + 1);
      if (closing == std::string_view::npos) return std::nullopt;
      pos = closing + 1;
      continue;
    }
    if (!isNameChar(c)) {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    while (end < query.size() && isNameChar(query[end])) ++end;
    const std::string_view word = query.substr(pos, end - pos);
    pos = end;
    // The keyword is matched ignoring case, so "from" counts.
    if (word.size() != 4 || strncasecmp(word.data(), "FROM", 4) != 0) continue;
    while (pos < query.size() && std::isspace(static_cast<unsigned char>(query[pos]))) ++pos;
    const char open = pos < query.size() ? query[pos] : '\0';
    const char close = open == '"' ? '"' : (open == '[' ? ']' : '\0');
    if (close) ++pos;
    end = pos;
    while (end < query.size() && isNameChar(query[end])) ++end;
    // An empty name, or a quoted one whose closing quote does not follow the name directly, gives
    // nothing: "FROM [a b]" stops at the blank.
    if (end == pos || (close && (end >= query.size() || query[end] != close))) return std::nullopt;
    return std::string(query.substr(pos, end - pos));
  }
  return std::nullopt;
}

}  // namespace

// Every query builds and discards its own database, so nothing carries over between queries.
SqlResult runOneTableQuery(Table& table, std::string_view tableName, std::string_view query) {
  const Database db = openMemoryDatabase();
  loadTableIntoSqlite(db.get(), table, tableName);
  return runGuarded(db.get(), tableName, query);
}

SqlResult runFolderQuery(const std::string& folder, std::string_view query, FileSystem& fileSystem) {
  const std::optional<std::string> name = tableNamedIn(query);
  if (!name) refused(query, "it names no table after FROM");
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  base += *name;
  // .ADT is tried before .DBF, and the first file that exists is used.
  for (const char* extension : {".ADT", ".DBF"}) {
    const std::string path = fileSystem.resolveCase(base + extension);
    if (!fileSystem.exists(path)) continue;
    OpenOptions options;
    options.access = AccessMode::ReadOnly;
    options.fileSystem = &fileSystem;
    const std::unique_ptr<Table> table = Table::open(path, options);
    return runOneTableQuery(*table, *name, query);
  }
  throw Error(ErrorKind::NotFound, fmt::format("SQL query \"{}\": no table {} (.ADT or .DBF) in {}", query, *name, folder));
}

}  // namespace xbase
