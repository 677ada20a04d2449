#pragma once
// The walk of a table in the order of one index tag: forwards in key order, or
// backwards for a descending tag, optionally limited to the keys that start with
// a prefix (a filter answered from the index).

#include <functional>
#include <optional>
#include <string>

#include "cdx_tag.h"
#include "record_order.h"

namespace xbase {

class TagOrder final : public OrderCursor {
 public:
  using KeyOf = std::function<std::string(const RecordContext&)>;
  TagOrder(CompactTag& tag, KeyOf keyOf, std::optional<std::string> prefix = std::nullopt);

  std::optional<std::uint32_t> first() override;
  std::optional<std::uint32_t> last() override;
  std::optional<std::uint32_t> next() override;
  std::optional<std::uint32_t> prior() override;
  void positionOn(std::uint32_t recno, const RecordContext& record) override;
  bool coversFilter() const override { return prefix_.has_value(); }

  // Positions on the first entry, in walk order, whose key starts with `key`;
  // with `soft`, on the entry that would follow it when there is none. Returns
  // the record number and whether the key was found.
  struct SeekResult {
    std::optional<std::uint32_t> recno;
    bool found = false;
  };
  SeekResult seek(std::string_view key, bool soft);

  CompactTag& tag() { return tag_; }

 private:
  using Position = CompactTag::Position;
  Position ascendingFirst(bool forward);
  bool step(Position& position, bool forward);
  std::optional<std::uint32_t> settle();
  bool inRange(const Position& position) const;
  std::optional<std::uint32_t> move(bool walkForward);

  CompactTag& tag_;
  KeyOf keyOf_;
  std::optional<std::string> prefix_;
  Position position_;
  // Set when positioned on a record the tag does not hold (its FOR is false):
  // position_ is then the tag's next entry in ascending order (or none).
  bool between_ = false;
};

}  // namespace xbase
