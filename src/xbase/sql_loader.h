#pragma once
// Copies the records of one table into an SQLite database (column types as
// described in xbase/sql.h).

#include <sqlite3.h>

#include <string_view>

namespace xbase {

class Table;

// Throws Error(BadExpression) when SQLite refuses the copy.
void loadTableIntoSqlite(sqlite3* db, Table& table, std::string_view tableName);

}  // namespace xbase
