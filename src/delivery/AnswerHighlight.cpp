/*
 * Turns stored appearance settings into an AnswerHighlight and draws the pictures the answer
 * screens use for it. readAnswerHighlight reads either the current testing options of ZOLTCPT.ini
 * or the engine's preview appearance of ZOLTTA.ini in the station folder. The other functions
 * recolour or invert an answer picture and paint the indicator shape.
 */
#include "delivery/AnswerHighlight.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/ZoltCptSettings.h"
#include "core/ZoltOptsSettings.h"
#include "core/ZoltTaIniSettings.h"

namespace delivery {
namespace {

// Silver as a colour number: red lowest, blue highest.
constexpr quint32 kSilverNumber = 0xC0C0C0;

// Packs the pixel as red | green<<8 | blue<<16, so white gives 0xFFFFFF and black gives 0;
// compared as one number, blue weighs most.
quint32 colourNumber(QRgb pixel) {
  return static_cast<quint32>(qRed(pixel)) | static_cast<quint32>(qGreen(pixel)) << 8 |
         static_cast<quint32>(qBlue(pixel)) << 16;
}

// Passage and Item read their own keys, and Bilingual falls out of the switch to the last key set.
const core::FamilyAppearanceKeys& testingKeys(TestEngine engine) {
  switch (engine) {
    case TestEngine::Passage:
      return core::ZoltOptsSettings::Ravk;
    case TestEngine::Item:
      return core::ZoltOptsSettings::Mdtp;
    case TestEngine::Bilingual:
      break;
  }
  return core::ZoltOptsSettings::Nuvi;
}

const core::AppearanceSettings& previewSettings(TestEngine engine) {
  switch (engine) {
    case TestEngine::Passage:
      return core::ZoltTaIniSettings::PassageEngine;
    case TestEngine::Item:
      return core::ZoltTaIniSettings::ItemEngine;
    case TestEngine::Bilingual:
      break;
  }
  return core::ZoltTaIniSettings::BilingualEngine;
}

}  // namespace

AnswerHighlight readAnswerHighlight(TestEngine engine, bool testingMode, const QString& stationDir, int passageForm) {
  AnswerHighlight highlight;
  if (testingMode) {
    const core::FamilyAppearanceKeys& keys = testingKeys(engine);
    const core::SettingsSection options =
        core::ZoltCptSettings::in(stationDir).section(QString::fromLatin1(core::ZoltCptSettings::kCurrentTestingOptions));
    // In testing mode the style is always the arrow and the text colour black. Only the method,
    // colour, outline and invert come from the file.
    highlight.indicatorStyle = 1;
    highlight.indicatorMethod = options.get(keys.indicator);
    highlight.colour = options.get(keys.color);
    highlight.textColour = 0;
    highlight.outline = options.get(keys.outline);
    highlight.invert = options.get(keys.invert);
    // Only the first passage forms were drawn for a coloured highlight.
    if (engine == TestEngine::Passage && passageForm > 5) highlight.colour = 0;
  } else {
    const core::Appearance appearance = core::ZoltTaIniSettings::in(stationDir).get(previewSettings(engine));
    highlight.indicatorStyle = appearance.indicator;
    highlight.indicatorMethod = appearance.indicatorMethod;
    highlight.colour = appearance.backgroundColor;
    highlight.textColour = appearance.textColor;
    highlight.outline = appearance.itemOutline;
    highlight.invert = appearance.itemInvert;
  }
  // This runs after either branch and after the passage-form reset, so an inverted highlight
  // always ends black with white text.
  if (highlight.invert == 0) {
    highlight.colour = 3;
    highlight.textColour = 1;
  }
  return highlight;
}

QColor itemHighlightColour(int colour) { return colour == 0 ? QColor(188, 188, 188) : highlightColour(colour); }

QImage highlightedCopy(const QImage& picture, const QColor& colour) {
  // Converting to RGB32 gives one QRgb per pixel for the scan-line loop; the caller's picture is
  // left untouched.
  QImage copy = picture.convertToFormat(QImage::Format_RGB32);
  const QRgb paint = colour.rgb();
  for (int y = 0; y < copy.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
    for (int x = 0; x < copy.width(); ++x)
      if (colourNumber(line[x]) > kSilverNumber) line[x] = paint;
  }
  return copy;
}

QImage invertedCopy(const QImage& picture) {
  QImage copy = picture.convertToFormat(QImage::Format_RGB32);
  copy.invertPixels();
  return copy;
}

QPixmap indicatorPicture(int style, QSize size) {
  if (style < 1 || style > 3 || size.isEmpty()) return {};
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 128));
  // The one-pixel inset keeps antialiased edges inside the picture. The square used for the
  // diamond and circle takes the box's shorter side, left-aligned and centred vertically.
  const QRectF box = QRectF(picture.rect()).adjusted(1, 1, -1, -1);
  const qreal side = std::min(box.width(), box.height());
  const QRectF square(box.left(), box.center().y() - side / 2, side, side);
  if (style == 1) {
    const qreal midY = box.center().y();
    // Example for 20×20: the box is 18×18 and half = min(9, 10.8) = 9, so the shaft spans ±3.15
    // about the middle, the head spans ±7.2, and the head starts at 45% of the width.
    const qreal half = std::min(box.height() / 2, box.width() * 0.6);
    QPainterPath arrow;
    arrow.moveTo(box.left(), midY - half * 0.35);
    arrow.lineTo(box.left() + box.width() * 0.45, midY - half * 0.35);
    arrow.lineTo(box.left() + box.width() * 0.45, midY - half * 0.8);
    arrow.lineTo(box.right(), midY);
    arrow.lineTo(box.left() + box.width() * 0.45, midY + half * 0.8);
    arrow.lineTo(box.left() + box.width() * 0.45, midY + half * 0.35);
    arrow.lineTo(box.left(), midY + half * 0.35);
    arrow.closeSubpath();
    painter.drawPath(arrow);
  } else if (style == 2) {
    QPainterPath diamond;
    diamond.moveTo(square.center().x(), square.top());
    diamond.lineTo(square.right(), square.center().y());
    diamond.lineTo(square.center().x(), square.bottom());
    diamond.lineTo(square.left(), square.center().y());
    diamond.closeSubpath();
    painter.drawPath(diamond);
  } else {
    painter.drawEllipse(square);
  }
  return picture;
}

}  // namespace delivery
