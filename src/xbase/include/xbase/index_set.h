#pragma once
// The indexes open with one table: its structural CDX bag (opened with it), other
// bags and IDX files, their upkeep on every append, edit, delete, recall, pack
// and zap, orders by tag name, seeks, and filters answered from a tag.
//
// An index found damaged or cut short by a crash when it is opened is rebuilt
// from the table; warnings() tells which. An index is never followed into
// answers that contradict it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xbase/value.h"

namespace xbase {

class Table;

struct TagOptions {
  std::string forExpression;  // empty: every record
  bool unique = false;        // the lowest record number of each key only
  bool descending = false;
};

class IndexSet final {
 public:
  // Opens the structural bag when the table's header names one, and registers
  // for index upkeep. Reached through Table::indexes(), which owns it: one set
  // per open table, so every change goes through one page cache.
  explicit IndexSet(Table& table);
  ~IndexSet();
  IndexSet(const IndexSet&) = delete;
  IndexSet& operator=(const IndexSet&) = delete;

  // Opens another bag (.CDX) or single index (.IDX; its tag takes the file's
  // name without extension). Throws NotFound, Corrupt, BadExpression.
  void openBag(const std::string& path);
  void openIdx(const std::string& path);
  // A tag in the structural bag, created (and the table marked) when missing;
  // an existing tag of that name is replaced. Built from the table at once.
  void createTag(std::string_view name, std::string_view keyExpression, const TagOptions& options = {});
  // A single index file, replaced when it exists, built and opened.
  void createIdx(const std::string& path, std::string_view keyExpression, const TagOptions& options = {});
  // Closes the bag or IDX file of that path (the order falls back when it used it).
  void close(const std::string& path);

  std::vector<std::string> tagNames() const;
  // The table walks in this tag's order; "" restores the natural order.
  void setOrder(std::string_view tagName);
  std::string order() const;

  // Seeks in the current order (REQUIRES: a tag order). The key is the key text
  // as the index holds it (a prefix is enough): character keys as text, numeric
  // keys as numbers, dates as YYYYMMDD. Found: the table is on the first
  // matching record. Not found: with `soft` on the record that would follow,
  // else at the end of the table.
  bool seek(std::string_view keyText, bool soft = false);
  bool seekValue(const Value& key, bool soft = false);
  // Seeks the key that the tag's expression gives for these field values
  // (fields not named are blank), as when key fields are set before a seek.
  bool seekFields(const std::vector<std::pair<std::string, Value>>& fields, bool soft = false);

  // A filter on the table; when it compares the key expression of an open tag
  // (without FOR) with a constant and no other order is set, the table walks
  // only that tag's matching keys. filterUsesIndex() tells which happened.
  void setFilter(std::string_view expression);
  void clearFilter();
  bool filterUsesIndex() const;

  // Writes index changes still held in the cache (a table open exclusively holds
  // them until it closes).
  void flush();

  // Rebuilds every open tag from the table.
  void reindex();
  // The first problem of any open tag: structure, key order, keys against their
  // records, key counts, seeks. Nothing when all is well.
  std::optional<std::string> verify();
  const std::vector<std::string>& warnings() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace xbase
