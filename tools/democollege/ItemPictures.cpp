/*
 * Renders lines of text as black on white in an 18-pixel font and returns the image encoded as PNG
 * bytes. A question is split into lines at each newline; a response is one line and is never
 * narrower than the response minimum.
 */
#include "democollege/ItemPictures.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace democollege {
namespace {

constexpr int kMargin = 6;
constexpr int kMinimumResponseWidth = 60;

QFont itemFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(18);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QByteArray draw(const QStringList& lines, int minimumWidth) {
  const QFont font = itemFont();
  const QFontMetrics metrics(font);
  int width = minimumWidth;
  // The width is the widest line plus both margins, but never below minimumWidth. For example, a
  // 40-pixel response line gives max(60, 40 + 12) = 60.
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line) + 2 * kMargin);
  const int height = static_cast<int>(lines.size()) * metrics.lineSpacing() + 2 * kMargin;

  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The first baseline lies one margin plus the font's ascent below the top, and each later line
    // sits one line spacing lower.
    int baseline = kMargin + metrics.ascent();
    for (const QString& line : lines) {
      painter.drawText(kMargin, baseline, line);
      baseline += metrics.lineSpacing();
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

QByteArray QuestionPicture(const QString& text) { return draw(text.split(u'\n'), 0); }

QByteArray ResponsePicture(const QString& text) { return draw({text}, kMinimumResponseWidth); }

}  // namespace democollege
