/*
 * Copies a Table into a SQLite table of the given name. Each field is mapped to a column kind, one
 * CREATE TABLE lists the copied fields in field order, and one prepared INSERT is bound and
 * stepped for each undeleted record inside a single transaction. Fields with no column kind are
 * left out, so a field's INSERT slot is its position in `copied` plus one, not its field number.
 */
#include "sql_loader.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <vector>

#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase {

namespace {

enum class Column { Text, Number, Date, Logical, Blob };

std::optional<Column> columnOf(const FieldDef& field) {
  if (field.flags & 0x01) return std::nullopt;  // system field (_NullFlags)
  switch (field.kind()) {
    case FieldKind::Character:
    case FieldKind::Memo:
      return Column::Text;
    case FieldKind::Numeric:
    case FieldKind::Integer:
    case FieldKind::Double:
    case FieldKind::Currency:
      return Column::Number;
    case FieldKind::Date:
    case FieldKind::DateTime:
      return Column::Date;
    case FieldKind::Logical:
      return Column::Logical;
    case FieldKind::BinaryMemo:
      return Column::Blob;
    case FieldKind::Raw:
      return std::nullopt;
  }
  return std::nullopt;
}

const char* declaredType(Column column) {
  switch (column) {
    case Column::Text:
      // NOCASE makes text comparisons ignore case for ASCII letters, so WHERE name = 'smith'
      // matches 'SMITH'.
      return "TEXT COLLATE NOCASE";
    case Column::Number:
      return "NUMERIC";
    case Column::Date:
      // Dates are stored as YYYY-MM-DD text, which sorts in date order and suits SQLite's date
      // functions.
      return "TEXT";
    case Column::Logical:
      return "INTEGER";
    case Column::Blob:
      return "BLOB";
  }
  return "";
}

// Embedded double quotes are doubled: a"b becomes "a""b".
std::string quoted(std::string_view name) {
  std::string result = "\"";
  for (const char c : name) {
    result += c;
    if (c == '"') result += '"';
  }
  return result + "\"";
}

[[noreturn]] void sqliteFailed(sqlite3* db, std::string_view tableName) {
  throw Error(ErrorKind::BadExpression,
              fmt::format("table {} could not be copied for SQL: {}", tableName, sqlite3_errmsg(db)));
}

void execute(sqlite3* db, const std::string& sql, std::string_view tableName) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) sqliteFailed(db, tableName);
}

// Only trailing blanks are cut; an all-blank value becomes empty.
std::string trimmedRight(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

void bindNumber(sqlite3_stmt* statement, int slot, double number) {
  // Whole numbers under 9e15 in size are bound as integers, e.g. 42.0 becomes 42; 1.5 or 1e16 stay
  // doubles. Below 9e15 every whole double converts exactly.
  if (std::trunc(number) == number && std::fabs(number) < 9e15) {
    sqlite3_bind_int64(statement, slot, static_cast<sqlite3_int64>(number));
  } else {
    sqlite3_bind_double(statement, slot, number);
  }
}

void bindDate(sqlite3_stmt* statement, int slot, const Date& date) {
  // An empty date goes in as NULL.
  if (date.empty()) {
    sqlite3_bind_null(statement, slot);
    return;
  }
  int year = 0, month = 0, day = 0;
  date.toYmd(year, month, day);
  const std::string text = fmt::format("{:04}-{:02}-{:02}", year, month, day);
  sqlite3_bind_text(statement, slot, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void bindField(sqlite3_stmt* statement, int slot, Column column, const Value& value) {
  switch (column) {
    case Column::Text: {
      const std::string text = trimmedRight(std::get<std::string>(value));
      sqlite3_bind_text(statement, slot, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case Column::Number:
      bindNumber(statement, slot, std::get<double>(value));
      break;
    case Column::Date:
      bindDate(statement, slot, std::get<Date>(value));
      break;
    case Column::Logical:
      sqlite3_bind_int(statement, slot, std::get<bool>(value) ? 1 : 0);
      break;
    case Column::Blob: {
      const std::string& bytes = std::get<std::string>(value);
      sqlite3_bind_blob(statement, slot, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
      break;
    }
  }
}

}  // namespace

void loadTableIntoSqlite(sqlite3* db, Table& table, std::string_view tableName) {
  struct Copied {
    int field;
    Column column;
  };
  // Each copied field's number in the table and its column kind, in INSERT slot order.
  std::vector<Copied> copied;
  std::string columns;
  std::string slots;
  for (int i = 0; i < table.fieldCount(); ++i) {
    const FieldDef& field = table.field(i);
    const std::optional<Column> column = columnOf(field);
    if (!column) continue;
    copied.push_back({i, *column});
    columns += fmt::format("{}{} {}", columns.empty() ? "" : ", ", quoted(field.name), declaredType(*column));
    slots += slots.empty() ? "?" : ", ?";
  }
  // A table with no copyable field fails before anything is created.
  if (copied.empty()) {
    throw Error(ErrorKind::BadExpression, fmt::format("table {} has no fields to query", tableName));
  }
  execute(db, fmt::format("CREATE TABLE {} ({})", quoted(tableName), columns), tableName);

  sqlite3_stmt* raw = nullptr;
  const std::string insert = fmt::format("INSERT INTO {} VALUES ({})", quoted(tableName), slots);
  if (sqlite3_prepare_v2(db, insert.c_str(), -1, &raw, nullptr) != SQLITE_OK) sqliteFailed(db, tableName);
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);

  // One transaction around all inserts, so SQLite commits once rather than once per record.
  execute(db, "BEGIN", tableName);
  for (bool more = table.first(); more; more = table.next()) {
    // Deleted records are not copied, so queries see only live ones.
    if (table.isDeleted()) continue;
    for (std::size_t slot = 0; slot < copied.size(); ++slot) {
      bindField(statement.get(), static_cast<int>(slot + 1), copied[slot].column, table.getValue(copied[slot].field));
    }
    if (sqlite3_step(statement.get()) != SQLITE_DONE) sqliteFailed(db, tableName);
    // Reset lets the same statement take the next record; every slot is bound again each round, so
    // no value carries over.
    sqlite3_reset(statement.get());
  }
  execute(db, "COMMIT", tableName);
}

}  // namespace xbase
