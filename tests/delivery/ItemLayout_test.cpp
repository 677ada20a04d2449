// Where an item's pictures stand: the question block, both response layouts
// from the spacing fields, the arrows and the selection frame.

#include "delivery/ItemLayout.h"

#include <gtest/gtest.h>

namespace delivery {
namespace {

// Packs the question, figure and five response sizes in the order ItemPictureSizes takes them; an
// empty QSize stands for a picture that is not there.
ItemPictureSizes sizes(QSize question, QSize figure, std::array<QSize, 5> responses) {
  return ItemPictureSizes{question, figure, responses};
}

TEST(ItemLayoutTest, QuestionAndFigureAreCentredSideBySide) {
  // The first spacing value picks the response layout (1 one column, 2 two rows, anything else
  // keeps given positions) and the second is the question's top; across width 622 the question and
  // figure share one centred row, and the figure starts where the question ends.
  const ItemSpacing spacing{1, 20, 14, 48, 0, 0, 0};
  const ItemPlacement placement =
      placeItem(spacing, sizes({300, 40}, {101, 60}, {QSize(80, 24), {80, 24}, {80, 24}, {80, 24}, {}}), 622);
  EXPECT_EQ(placement.question, QRect(110, 20, 300, 40));  // (622 - 300 - 101) / 2 = 110
  EXPECT_EQ(placement.figure, QRect(410, 20, 101, 60));
}

TEST(ItemLayoutTest, OneColumnUsesTheAverageHeightOfRealResponses) {
  // Heights 24, 30, 20, 26 average 25; the empty fifth picture does not count.
  const ItemSpacing spacing{1, 20, 14, 0, 6, 3, 0};
  const ItemPlacement placement =
      placeItem(spacing, sizes({300, 40}, {}, {QSize(80, 24), {90, 30}, {70, 20}, {80, 26}, {0, 0}}), 622);
  // Responses start below the second value, the third value, a further 20 and the question height:
  // 20 + 14 + 20 + 40 = 94.
  const int y0 = 20 + 14 + 20 + 40;
  // Every row is centred on the first response's width, (622 - 80) / 2 = 271, plus the fifth value
  // 6, whatever its own width.
  const int x = (622 - 80) / 2 + 6;
  EXPECT_EQ(placement.responses[0], QRect(x, y0 + 3 + 0, 80, 24));           // (25 - 24) / 2 = 0
  // Rows step by the average height plus the third value, 25 + 14 = 39, and the sixth value 3
  // moves them all down.
  EXPECT_EQ(placement.responses[1], QRect(x, y0 + 39 + 3 + -2, 90, 30));     // (25 - 30) / 2 = -2 toward zero
  // (25 - 20) / 2 truncates 2.5 to 2; for response 4, (25 - 26) / 2 truncates to 0.
  EXPECT_EQ(placement.responses[2], QRect(x, y0 + 78 + 3 + 2, 70, 20));
  EXPECT_EQ(placement.responses[3], QRect(x, y0 + 117 + 3 + 0, 80, 26));
}

TEST(ItemLayoutTest, TwoRowsOfThreeAndTwo) {
  const ItemSpacing spacing{2, 10, 12, 48, 20, 4, 0};
  const std::array<QSize, 5> r{QSize(60, 30), {70, 20}, {50, 24}, {80, 28}, {90, 22}};
  const ItemPlacement placement = placeItem(spacing, sizes({200, 50}, {}, r), 622);
  const int y0 = 10 + 12 + 20 + 50;
  // Row one holds responses 1 to 3 and two 48 gaps: (622 - 180 - 96) / 2 = 173, with no shift
  // added.
  const int left1 = (622 - 60 - 70 - 50 - 96) / 2;
  // Row two also subtracts 96 although it holds one gap: (622 - 170 - 96) / 2 = 178, then the
  // fifth value moves it right by 20.
  const int left4 = (622 - 80 - 90 - 96) / 2 + 20;
  EXPECT_EQ(placement.responses[0], QRect(left1, y0 + 4, 60, 30));
  // Each picture is centred on its row's tallest, 30: (30 - 20) / 2 = 5.
  EXPECT_EQ(placement.responses[1], QRect(left1 + 60 + 48, y0 + 5 + 4, 70, 20));
  EXPECT_EQ(placement.responses[2], QRect(left1 + 60 + 48 + 70 + 48, y0 + 3 + 4, 50, 24));
  // Row two starts below row one's height and the third value, 30 + 12; its tallest is 28, so
  // response 5 drops (28 - 22) / 2 = 3.
  EXPECT_EQ(placement.responses[3], QRect(left4, y0 + 30 + 12 + 4, 80, 28));
  EXPECT_EQ(placement.responses[4], QRect(left4 + 80 + 48, y0 + 30 + 3 + 12 + 4, 90, 22));
}

TEST(ItemLayoutTest, OtherLayoutKindsLeaveResponsesWhereTheyWere) {
  const ItemSpacing spacing{0, 10, 12, 48, 20, 4, 0};
  const std::array<QRect, 5> before{QRect(5, 6, 1, 1), {7, 8, 1, 1}, {9, 10, 1, 1}, {11, 12, 1, 1}, {13, 14, 1, 1}};
  const ItemPlacement placement =
      placeItem(spacing, sizes({200, 50}, {}, {QSize(60, 30), {60, 30}, {60, 30}, {60, 30}, {60, 30}}), 622, before);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(placement.responses[i].topLeft(), before[i].topLeft());
    EXPECT_EQ(placement.responses[i].size(), QSize(60, 30));
  }
}

TEST(ItemLayoutTest, ArrowAndFrameStandLeftOfTheResponse) {
  const QRect response(200, 100, 80, 30);
  // The arrow stands 15 left of the response and is centred vertically, 100 + (30 - 16) / 2 = 107;
  // the third argument then moves it, 100 + 0 - 3 = 97.
  EXPECT_EQ(arrowBeside(response, {12, 16}, 0), QRect(185, 107, 12, 16));
  EXPECT_EQ(arrowBeside(response, {12, 30}, -3), QRect(185, 97, 12, 30));
  // The frame reaches 20 left, 2 right and 1 above and below: 80 + 22 = 102 wide, 30 + 2 = 32
  // tall.
  EXPECT_EQ(selectionFrameAround(response), QRect(180, 99, 102, 32));
}

}  // namespace
}  // namespace delivery
