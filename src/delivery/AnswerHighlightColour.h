#pragma once
// The highlight colour option of the answer screens, one table for the test
// screens and the questionnaire: 0 silver (192/192/192), 1 aqua, 2 yellow,
// 3 black, any other value white. Header-only, so that the questionnaire
// uses it without the test screens' library.

#include <QColor>

namespace delivery {

inline QColor highlightColour(int colour) {
  switch (colour) {
    case 0:
      return QColor(192, 192, 192);
    case 1:
      return QColor(0, 255, 255);
    case 2:
      return QColor(255, 255, 0);
    case 3:
      return QColor(0, 0, 0);
    default:
      return QColor(255, 255, 255);
  }
}

}  // namespace delivery
