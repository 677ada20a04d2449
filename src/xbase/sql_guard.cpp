/*
 * SqlGuard installs a SQLite authorizer for its lifetime. SQLite calls authorize for each action
 * it meets while compiling a statement, and decide allows SELECT, reads of the one named table and
 * calls to the listed functions, denying all else. Each denial overwrites refusal_, so runGuarded
 * can report the latest reason when the prepare fails.
 */
#include "sql_guard.h"

#include <fmt/format.h>
#include <strings.h>

#include <algorithm>
#include <string_view>

namespace xbase {

namespace {

// Scalar and aggregate functions that compute from their arguments only: none
// reads or writes files, loads code or reveals the database.
constexpr std::string_view kAllowedFunctions[] = {
    "abs", "avg", "coalesce", "count", "date", "datetime", "glob", "ifnull", "iif", "instr", "julianday",
    "length", "like", "lower", "ltrim", "max", "min", "nullif", "replace", "round", "rtrim", "strftime",
    "substr", "substring", "sum", "time", "total", "trim", "upper",
};

// Equal length and equal ignoring case: "SUM" matches "sum" but not "sums".
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

SqlGuard::SqlGuard(sqlite3* db, std::string tableName) : db_(db), tableName_(std::move(tableName)) {
  sqlite3_set_authorizer(db_, &SqlGuard::authorize, this);
}

SqlGuard::~SqlGuard() { sqlite3_set_authorizer(db_, nullptr, nullptr); }

// The C callback that SQLite calls; `self` is the guard given when it was installed.
int SqlGuard::authorize(void* self, int action, const char* first, const char* second, const char*, const char*) {
  return static_cast<SqlGuard*>(self)->decide(action, first, second);
}

int SqlGuard::decide(int action, const char* first, const char* second) {
  switch (action) {
    case SQLITE_SELECT:
      return SQLITE_OK;
    case SQLITE_READ:
      // For SQLITE_READ, `first` names the table being read, so reads of any other table,
      // including SQLite's own, are denied.
      if (first && sameName(first, tableName_)) return SQLITE_OK;
      refusal_ = fmt::format("it may read only table {}, not {}", tableName_, first ? first : "?");
      return SQLITE_DENY;
    case SQLITE_FUNCTION: {
      // For SQLITE_FUNCTION, `second` holds the function name.
      const std::string_view name = second ? second : "";
      if (std::any_of(std::begin(kAllowedFunctions), std::end(kAllowedFunctions),
                      [&](std::string_view allowed) { return sameName(allowed, name); })) {
        return SQLITE_OK;
      }
      refusal_ = fmt::format("function {} is not allowed", name);
      return SQLITE_DENY;
    }
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      refusal_ = fmt::format("it may not change table {}", first ? first : "?");
      return SQLITE_DENY;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
      refusal_ = "it may not attach databases";
      return SQLITE_DENY;
    case SQLITE_PRAGMA:
      refusal_ = "it may not run PRAGMA";
      return SQLITE_DENY;
    // Every other action code, such as creating tables or views or starting transactions, is
    // denied.
    default:
      refusal_ = "only a SELECT is allowed";
      return SQLITE_DENY;
  }
}

}  // namespace xbase
