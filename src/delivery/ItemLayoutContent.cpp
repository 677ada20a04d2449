/*
 * Turns the current row of an item table into an ItemContent. Each picture field's memo bytes are
 * decoded into a QImage and each spacing field is read as an int; a field the table lacks gives a
 * null image or 0. findItemContent first moves the table to the row with the wanted number on its
 * Primary tag. readItemContent then reads whatever row the table stands on.
 */
#include "delivery/ItemLayoutContent.h"

#include <QByteArray>

#include "xbase/index_set.h"
#include "xbase/table.h"

namespace delivery {
namespace {

// Gives a null image when the field lookup fails or the memo is empty. Otherwise it gives whatever
// QImage::fromData makes of the bytes, which is a null image when they are not in a format Qt can
// read.
QImage pictureField(const xbase::Table& table, const char* name) {
  if (!table.fieldIndex(name)) return {};
  const std::string bytes = table.getMemo(name);
  if (bytes.empty()) return {};
  return QImage::fromData(QByteArray::fromStdString(bytes));
}

// Gives 0 when the table has no such field. Otherwise the table's integer is narrowed to int.
int smallInteger(const xbase::Table& table, const char* name) {
  if (!table.fieldIndex(name)) return 0;
  return static_cast<int>(table.getInteger(name));
}

}  // namespace

ItemPictureSizes ItemContent::sizes() const {
  // A null QImage has an empty size, so a missing picture becomes the empty size that placeItem
  // expects.
  ItemPictureSizes sizes{question.size(), figure.size(), {}};
  for (std::size_t i = 0; i < responses.size(); ++i) sizes.responses[i] = responses[i].size();
  return sizes;
}

ItemContent readItemContent(const xbase::Table& table) {
  ItemContent item;
  item.number = smallInteger(table, "Q_NO");
  item.question = pictureField(table, "QUESTION");
  item.figure = pictureField(table, "PICTURE");
  // Response i is read from RESPONSE(i+1), keeping the response order of the table.
  static constexpr const char* kResponseFields[kItemResponseCount] = {"RESPONSE1", "RESPONSE2", "RESPONSE3",
                                                                      "RESPONSE4", "RESPONSE5"};
  for (std::size_t i = 0; i < item.responses.size(); ++i) item.responses[i] = pictureField(table, kResponseFields[i]);
  // The aggregate follows the declaration order of ItemSpacing: respType, vertStart, vertSpace,
  // horzSpace, respHShift, respVShift, ptVShift. Reordering these reads would swap spacing fields.
  item.spacing = ItemSpacing{smallInteger(table, "RespType"),   smallInteger(table, "VertStart"),
                             smallInteger(table, "VertSpace"),  smallInteger(table, "HorzSpace"),
                             smallInteger(table, "RespHShift"), smallInteger(table, "RespVShift"),
                             smallInteger(table, "PtVShift")};
  return item;
}

std::optional<ItemContent> findItemContent(xbase::Table& table, int number) {
  xbase::IndexSet& indexes = table.indexes();
  // The order is chosen before the seek so that seekValue searches the item numbers. The number is
  // passed as a double Value.
  indexes.setOrder("Primary");
  // On a miss nothing is read. On a hit the table stands on that row, which readItemContent then
  // reads.
  if (!indexes.seekValue(xbase::Value{static_cast<double>(number)})) return std::nullopt;
  return readItemContent(table);
}

}  // namespace delivery
