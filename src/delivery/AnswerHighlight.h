#pragma once
// How a test screen marks the chosen answer: the highlight colour behind it
// (or the answer inverted), the text colour, the outline of the selection
// frame and where the answer indicator stands. Read from the testing options
// in force, or in the preview from the preview settings.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "delivery/AnswerHighlightColour.h"

namespace delivery {

enum class TestEngine { Passage, Item, Bilingual };

struct AnswerHighlight {
  int indicatorStyle = 1;   // 0 none, 1 arrow, 2 diamond, 3 circle
  int indicatorMethod = 2;  // meaning per screen (item screen: 0 one moving arrow, 1 arrow at the chosen only, 2 an arrow per response)
  int colour = 0;           // 0 silver, 1 aqua, 2 yellow, 3 black
  int textColour = 0;       // 1: the chosen answer in white text
  int outline = 0;          // pen of the selection frame: 0 none, 1 solid, 2 dashed
  int invert = 1;           // 0: inverted highlight (colour black, text white)

  bool operator==(const AnswerHighlight&) const = default;
};

// Testing mode: "Current Testing Options" of ZOLTCPT.ini in stationDir (the
// indicator style an arrow, the text colour black); preview: ZOLTTA.ini in
// stationDir. An invert of 0 forces colour 3 and text colour 1. The passage
// screen's forms above 5 use colour 0 (passageForm; 0 for other engines).
AnswerHighlight readAnswerHighlight(TestEngine engine, bool testingMode, const QString& stationDir, int passageForm = 0);

// The item screen paints its highlighted responses a shade lighter for
// colour 0 (grey 188/188/188); colour 3 leaves the picture as it is.
QColor itemHighlightColour(int colour);

// A copy of the picture with every pixel lighter than silver (its colour read
// as one number, blue highest) repainted in colour; dark ink stays.
QImage highlightedCopy(const QImage& picture, const QColor& colour);
// The picture with its pixels inverted (the inverted highlight).
QImage invertedCopy(const QImage& picture);

// The indicator picture of a style (1 arrow, 2 diamond, 3 circle) pointing
// right; null for style 0.
QPixmap indicatorPicture(int style, QSize size);

}  // namespace delivery
