#pragma once
// Where the pictures of one item stand in the item area: the question and
// its figure centred side by side at the item's top, the responses below in
// one column (layout 1) or in a row of three over a row of two (layout 2),
// all moved by the item's own spacing fields. Pure geometry, so the item
// screen and the tutorial's practice items place pictures alike.

#include <QRect>
#include <QSize>
#include <array>

namespace delivery {

constexpr int kItemResponseCount = 5;
// The white item area of the item screen and the tutorial's practice pages.
constexpr int kItemAreaWidth = 622;
// The arrow stands this far left of its response, and only beside responses
// wider than kItemArrowMinResponseWidth.
constexpr int kItemArrowGap = 15;
constexpr int kItemArrowMinResponseWidth = 25;

// The spacing fields of a content-table row, in pixels.
struct ItemSpacing {
  int respType = 1;    // 1: one column; 2: three responses over two; others: responses stay put
  int vertStart = 0;   // top of the question and figure
  int vertSpace = 0;   // gap below the question block and between response rows
  int horzSpace = 0;   // gap between the responses of a row (layout 2)
  int respHShift = 0;  // shift of the column (layout 1) or of the second row (layout 2)
  int respVShift = 0;  // shift of all responses
  int ptVShift = 0;    // shift of the arrows against their responses
};

// The sizes of an item's pictures (an empty picture has an empty size).
struct ItemPictureSizes {
  QSize question;
  QSize figure;
  std::array<QSize, kItemResponseCount> responses{};
};

struct ItemPlacement {
  QRect question;
  QRect figure;
  std::array<QRect, kItemResponseCount> responses{};
};

// Places an item. previousResponses: where the responses stood before, kept
// (with the new sizes) when the layout kind is neither 1 nor 2. Divisions
// truncate toward zero.
ItemPlacement placeItem(const ItemSpacing& spacing, const ItemPictureSizes& sizes, int areaWidth = kItemAreaWidth,
                        const std::array<QRect, kItemResponseCount>& previousResponses = {});

// The arrow left of a response: as high as arrowSize, centred on the response
// and moved by ptVShift.
QRect arrowBeside(const QRect& response, QSize arrowSize, int ptVShift);

// The selection frame behind a chosen response: 1 pixel up, 2 taller, 20
// pixels further left and 22 wider than the picture.
QRect selectionFrameAround(const QRect& response);

}  // namespace delivery
