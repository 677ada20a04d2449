#pragma once
// The authorizer under which a one-table query runs: a SELECT that reads one
// named table and calls only harmless functions. What it refused is kept so
// the error can say why.

#include <sqlite3.h>

#include <string>

namespace xbase {

class SqlGuard {
 public:
  // Installs itself on `db`; the guard must outlive every statement prepared there.
  SqlGuard(sqlite3* db, std::string tableName);
  ~SqlGuard();
  SqlGuard(const SqlGuard&) = delete;
  SqlGuard& operator=(const SqlGuard&) = delete;

  // Why the last refusal happened, empty when nothing was refused.
  const std::string& refusal() const { return refusal_; }

 private:
  static int authorize(void* self, int action, const char* first, const char* second, const char* database,
                       const char* trigger);
  int decide(int action, const char* first, const char* second);

  sqlite3* db_;
  std::string tableName_;
  std::string refusal_;
};

}  // namespace xbase
