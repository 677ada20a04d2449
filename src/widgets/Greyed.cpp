#include "widgets/Greyed.h"

namespace widgets {

QImage greyed(const QImage& picture) {
  QImage out = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      // The grey level folded into the light half of the scale: dark strokes
      // become mid grey, light areas stay near white.
      const int shade = 128 + qGray(line[x]) / 2;
      line[x] = qRgba(shade, shade, shade, qAlpha(line[x]));
    }
  }
  return out;
}

QPixmap greyed(const QPixmap& picture) { return QPixmap::fromImage(greyed(picture.toImage())); }

}  // namespace widgets
