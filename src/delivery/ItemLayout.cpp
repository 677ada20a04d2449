/*
 * Computes where a test item's parts go. The question and figure sit side by side, centred in the
 * area width. The responses go below them, laid out by respType: one column, two rows, or each
 * kept at its previous top-left with its new size. arrowBeside and selectionFrameAround then place
 * the arrow and frame around a response rectangle.
 */
#include "delivery/ItemLayout.h"

#include <algorithm>

namespace delivery {
namespace {

ItemPlacement placeQuestion(const ItemSpacing& spacing, const ItemPictureSizes& sizes, int areaWidth) {
  ItemPlacement placement;
  // The question and figure are centred as one block: with an area 600 wide, a question 300 wide
  // and a figure 100 wide, left = 100 and the figure starts at 400.
  const int left = (areaWidth - sizes.question.width() - sizes.figure.width()) / 2;
  placement.question = QRect(QPoint(left, spacing.vertStart), sizes.question);
  placement.figure = QRect(QPoint(left + sizes.question.width(), spacing.vertStart), sizes.figure);
  return placement;
}

void placeOneColumn(ItemPlacement& placement, const ItemSpacing& spacing, const ItemPictureSizes& sizes, int areaWidth,
                    int top) {
  // Every response shares the left edge worked out from the first response's width.
  const int left = (areaWidth - sizes.responses[0].width()) / 2 + spacing.respHShift;
  // Tiny pictures (an empty fifth response) would pull the row height down.
  int total = 0;
  int counted = 0;
  for (const QSize& size : sizes.responses) {
    if (size.height() > 10) {
      total += size.height();
      ++counted;
    }
  }
  // With heights 30, 30, 30, 30 and 4, the row height is 120 / 4 = 30, and the 4-pixel response is
  // centred 13 down.
  const int rowHeight = counted > 0 ? total / counted : 0;
  int y = top;
  for (std::size_t i = 0; i < sizes.responses.size(); ++i) {
    const QSize& size = sizes.responses[i];
    placement.responses[i] = QRect(QPoint(left, y + spacing.respVShift + (rowHeight - size.height()) / 2), size);
    y += rowHeight + spacing.vertSpace;
  }
}

void placeTwoRows(ItemPlacement& placement, const ItemSpacing& spacing, const ItemPictureSizes& sizes, int areaWidth,
                  int top) {
  const auto& s = sizes.responses;
  const int h1 = s[0].height();
  const int shift = spacing.respVShift;
  const int secondRow = top + h1 + spacing.vertSpace;
  // The first-row tops are centred on the first response's height, and the second row on the
  // fourth's; the second row starts below the first response, whatever the others' heights.
  const std::array<int, kItemResponseCount> tops{top + shift, top + (h1 - s[1].height()) / 2 + shift,
                                                 top + (h1 - s[2].height()) / 2 + shift, secondRow + shift,
                                                 secondRow + (s[3].height() - s[4].height()) / 2 + shift};
  const int gap = spacing.horzSpace;
  const int firstLeft = (areaWidth - s[0].width() - s[1].width() - s[2].width() - 2 * gap) / 2;
  // respHShift moves only the second row; the first row is centred with no shift.
  const int fourthLeft = (areaWidth - s[3].width() - s[4].width() - 2 * gap) / 2 + spacing.respHShift;
  const std::array<int, kItemResponseCount> lefts{firstLeft, firstLeft + s[0].width() + gap,
                                                  firstLeft + s[0].width() + s[1].width() + 2 * gap, fourthLeft,
                                                  fourthLeft + s[3].width() + gap};
  for (std::size_t i = 0; i < s.size(); ++i) placement.responses[i] = QRect(QPoint(lefts[i], tops[i]), s[i]);
}

}  // namespace

ItemPlacement placeItem(const ItemSpacing& spacing, const ItemPictureSizes& sizes, int areaWidth,
                        const std::array<QRect, kItemResponseCount>& previousResponses) {
  ItemPlacement placement = placeQuestion(spacing, sizes, areaWidth);
  // Responses start 20 plus vertSpace below the taller of the question and the figure.
  const int top = spacing.vertStart + spacing.vertSpace + 20 + std::max(sizes.question.height(), sizes.figure.height());
  switch (spacing.respType) {
    case 1:
      placeOneColumn(placement, spacing, sizes, areaWidth, top);
      break;
    case 2:
      placeTwoRows(placement, spacing, sizes, areaWidth, top);
      break;
    default:
      // Any other respType keeps the previous top-left corners and takes the new sizes.
      for (std::size_t i = 0; i < previousResponses.size(); ++i)
        placement.responses[i] = QRect(previousResponses[i].topLeft(), sizes.responses[i]);
      break;
  }
  return placement;
}

QRect arrowBeside(const QRect& response, QSize arrowSize, int ptVShift) {
  // The arrow is centred on the response, moved down by ptVShift, and placed kItemArrowGap to its
  // left.
  const int top = response.top() + (response.height() - arrowSize.height()) / 2 + ptVShift;
  return QRect(QPoint(response.left() - kItemArrowGap, top), arrowSize);
}

QRect selectionFrameAround(const QRect& response) {
  // The same rectangle that sampleFrameAround gives a single-answer sample: 20 to the left and 22
  // wider, 1 up and 2 taller.
  return QRect(response.left() - 20, response.top() - 1, response.width() + 22, response.height() + 2);
}

}  // namespace delivery
