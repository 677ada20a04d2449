#pragma once
// The seam between a table and its indexes. The table owns record storage and
// calls these hooks; the index layer (CDX bags, IDX files) implements them.
// Neither side includes the other's format code.

#include <cstdint>
#include <optional>
#include <string>

#include "xbase/expression.h"

namespace xbase {

// A walk over record numbers in some order. The table's natural order and
// every index tag provide one; a filter is applied by the table on top.
class OrderCursor {
 public:
  virtual ~OrderCursor() = default;
  // Each positions the cursor and answers the record number there, or
  // nothing when the walk ran off that end.
  virtual std::optional<std::uint32_t> first() = 0;
  virtual std::optional<std::uint32_t> last() = 0;
  virtual std::optional<std::uint32_t> next() = 0;
  virtual std::optional<std::uint32_t> prior() = 0;
  // Re-positions on a record reached some other way (go to, append, edit).
  // `record` is that record's current content.
  virtual void positionOn(std::uint32_t recno, const RecordContext& record) = 0;
  // True when the walk visits only records that can pass the current filter
  // (an index answering it), so counting may walk the order instead of the table.
  virtual bool coversFilter() const { return false; }
};

// Keeps the indexes of one open table in step with its records. The table calls
// these after the record bytes are on disk and before the header count that
// makes an appended record visible, so a crash leaves at worst an index that is
// out of step, which is detected and rebuilt at the next open.
class IndexMaintainer {
 public:
  virtual ~IndexMaintainer() = default;
  virtual void recordAppended(std::uint32_t recno, const RecordContext& record) = 0;
  // Edits, deletes and recalls (the deleted flag may change a FOR result). An
  // edited record is already counted, so an open cannot tell a stale key from a
  // good one: before the record is written the table calls recordChanging, which
  // marks every index whose keys change as under way on disk (and holds its
  // update lock); recordChanged then updates it and clears the mark, or
  // recordChangeFailed lets go and leaves the mark for the next open to rebuild.
  virtual void recordChanging(std::uint32_t recno, const RecordContext& before, const RecordContext& after) = 0;
  virtual void recordChanged(std::uint32_t recno, const RecordContext& before, const RecordContext& after) = 0;
  virtual void recordChangeFailed() noexcept = 0;
  // After zap or pack every key is rebuilt from the table.
  virtual void rebuildAll() = 0;
};

}  // namespace xbase
