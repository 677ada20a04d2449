/*
 * Walks one index tag as a record order. Walk direction maps onto ascending steps through the tag,
 * reversed for a descending tag, and every landing passes through settle. Settle ends the walk
 * when the entry falls outside the optional key prefix. positionOn anchors the walk on a record,
 * possibly one the tag lacks, and seek positions by key.
 */
#include "index_order.h"

namespace xbase {

TagOrder::TagOrder(CompactTag& tag, KeyOf keyOf, std::optional<std::string> prefix)
    : tag_(tag), keyOf_(std::move(keyOf)), prefix_(std::move(prefix)) {}

bool TagOrder::inRange(const Position& position) const {
  return position.valid() && (!prefix_ || position.key.compare(0, prefix_->size(), *prefix_) == 0);
}

std::optional<std::uint32_t> TagOrder::settle() {
  between_ = false;
  if (!inRange(position_)) {
    position_ = Position{};
    return std::nullopt;
  }
  return position_.recno;
}

// The first (forward) or last entry of the range in ascending order.
TagOrder::Position TagOrder::ascendingFirst(bool forward) {
  if (!prefix_) return forward ? tag_.first() : tag_.last();
  if (forward) return tag_.lowerBound(*prefix_);
  // The entry before the first one past the prefix range is the range's last; with none past it,
  // the tag's last entry is.
  Position after = tag_.upperBound(*prefix_);
  if (!after.valid()) return tag_.last();
  tag_.prior(after);
  return after;
}

bool TagOrder::step(Position& position, bool forward) { return forward ? tag_.next(position) : tag_.prior(position); }

std::optional<std::uint32_t> TagOrder::first() {
  position_ = ascendingFirst(!tag_.descending());
  return settle();
}

std::optional<std::uint32_t> TagOrder::last() {
  position_ = ascendingFirst(tag_.descending());
  return settle();
}

std::optional<std::uint32_t> TagOrder::move(bool walkForward) {
  // A descending tag walked forward steps backwards through its ascending order.
  bool ascending = walkForward != tag_.descending();
  if (between_) {
    // position_ is the ascending successor of a record outside the tag.
    if (!ascending) {
      // Going up, the stored successor is already the next entry; going down, the one before it
      // is, or the tag's last when nothing follows.
      if (position_.valid())
        step(position_, false);
      else
        position_ = tag_.last();
    }
    return settle();
  }
  if (!position_.valid()) return std::nullopt;
  step(position_, ascending);
  return settle();
}

std::optional<std::uint32_t> TagOrder::next() { return move(true); }
std::optional<std::uint32_t> TagOrder::prior() { return move(false); }

void TagOrder::positionOn(std::uint32_t recno, const RecordContext& record) {
  std::string key = keyOf_(record);
  position_ = tag_.lowerBound(key, recno);
  // Searching on key and record number lands exactly on the record's own entry when the tag holds
  // it.
  between_ = !(position_.valid() && position_.recno == recno && position_.key == key);
}

TagOrder::SeekResult TagOrder::seek(std::string_view key, bool soft) {
  between_ = false;
  key = key.substr(0, static_cast<std::size_t>(tag_.keyLength()));
  if (!tag_.descending()) {
    position_ = tag_.lowerBound(key);
  } else {
    position_ = tag_.upperBound(key);
    if (position_.valid())
      tag_.prior(position_);
    else
      position_ = tag_.last();
  }
  bool found = position_.valid() && position_.key.compare(0, key.size(), key) == 0;
  if (!found && !soft) {
    position_ = Position{};
    // A failed hard seek leaves no position, so next and prior return nothing until a new first,
    // last or seek.
    return {};
  }
  auto recno = settle();
  // A soft seek may land outside the prefix; settle then clears it and found stays false.
  return {recno, found && recno.has_value()};
}

}  // namespace xbase
