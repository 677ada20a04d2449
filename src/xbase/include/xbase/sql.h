#pragma once
// One-table SQL for placement criteria and test conditions: a SELECT over the
// records of one table, run in an in-memory SQLite database that holds only a
// copy of that table.
//
// The copy: every record that is not deleted and that the table's filter lets
// through, one column per field under the field's name:
// - C and M fields: TEXT without trailing blanks, compared without regard to case
//   (the station upper-cases its condition lines, literals included), so a C(1)
//   field holding "1" equals '1', and a blank field is ''.
// - N, F, I, B, Y fields: numbers (whole values as integers) that compare as
//   numbers; a never-assigned N field reads 0, as xBase reads it.
// - D and T fields: TEXT 'YYYY-MM-DD' (SQLite's date form); an empty date is NULL.
// - L fields: INTEGER 1 or 0 (TRUE and FALSE in SQLite).
// - binary memos: BLOB. System fields are left out.
//
// The query runs under an authorizer: one SELECT statement that reads only that
// table and calls only plain scalar and aggregate functions. Anything else (a
// second statement, another table or the schema, a write, ATTACH, PRAGMA, a
// function outside that set) is refused.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/file.h"
#include "xbase/value.h"

namespace xbase {

class Table;

struct SqlResult {
  std::vector<std::string> columns;
  std::vector<std::vector<std::optional<Value>>> rows;  // nothing for an SQL NULL; numbers as double
  std::size_t rowCount() const { return rows.size(); }
};

// Copies `table` into the database as `tableName` and runs `query` on it.
// Walks the table, so its current record changes.
// Throws Error(BadExpression) when the query does not compile, is refused, or
// fails while it runs (a query that runs away is stopped); the message says
// which and why. Errors reading the table pass through as they are.
SqlResult runOneTableQuery(Table& table, std::string_view tableName, std::string_view query);

// The table named after the query's FROM, opened shared and read-only from
// `folder` (a host path) as <name>.ADT or else <name>.DBF, the name matched
// without regard to case. Throws Error(BadExpression) when the query names no
// plain table name, Error(NotFound) when neither file exists, the errors of
// Table::open (Locked, Corrupt ...), and those of runOneTableQuery.
SqlResult runFolderQuery(const std::string& folder, std::string_view query, FileSystem& fileSystem = hostFileSystem());

}  // namespace xbase
