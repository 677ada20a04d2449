#pragma once
// One item as the content tables hold it: its pictures and spacing fields,
// read from the current row of an item table (the item tests and the
// tutorial's practice items share the layout).

#include <QImage>
#include <array>
#include <optional>

#include "delivery/ItemLayout.h"

namespace xbase {
class Table;
}

namespace delivery {

struct ItemContent {
  int number = 0;  // Q_NO
  QImage question;
  QImage figure;  // may be null
  std::array<QImage, kItemResponseCount> responses{};
  ItemSpacing spacing;

  ItemPictureSizes sizes() const;
};

// The current row of an item table. A picture field that is empty or not a
// picture gives a null image; PtVShift may be missing (0).
ItemContent readItemContent(const xbase::Table& table);

// Seeks item number n on the table's "Primary" tag; nullopt when there is no
// such row. Throws xbase::Error.
std::optional<ItemContent> findItemContent(xbase::Table& table, int number);

}  // namespace delivery
