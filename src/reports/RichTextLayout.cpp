/*
 * Lays HTML out with QTextDocument against a paint device of known resolution and converts between
 * inches and device dots. Because of this, the height measured on a 1200 dpi image matches what
 * PaintRichText draws at the printer's resolution. HtmlOfRichText turns stored rich text into HTML
 * through the RTF reader.
 */
#include "reports/RichTextLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include "widgets/RtfReader.h"

namespace reports {
namespace {

constexpr double kMeasuringDpi = 1200.0;

// Laid out for a device of the resolution given.
void layOut(QTextDocument& document, const QString& html, double width, QPaintDevice* device, double dotsPerInch) {
  document.documentLayout()->setPaintDevice(device);
  document.setDocumentMargin(0);
  document.setHtml(html);
  // The text width is set in device dots: a 2-inch column at 1200 dpi is 2400 dots wide.
  document.setTextWidth(width * dotsPerInch);
}

QImage deviceOf(double dotsPerInch) {
  QImage image(1, 1, QImage::Format_ARGB32);
  // Qt keeps resolution in dots per meter: 1200 / 0.0254 + 0.5 truncates to 47244, which reads
  // back as about 1200 dots per inch.
  const int perMeter = static_cast<int>(dotsPerInch / 0.0254 + 0.5);
  image.setDotsPerMeterX(perMeter);
  image.setDotsPerMeterY(perMeter);
  return image;
}

}  // namespace

double RichTextHeight(const QString& html, double width) {
  QTextDocument document;
  QImage device = deviceOf(kMeasuringDpi);
  layOut(document, html, width, &device, device.logicalDpiY());
  // Blank text with no image measures 0, so an empty block takes no room.
  if (document.toPlainText().trimmed().isEmpty() && !html.contains(QLatin1String("<img"))) return 0;
  // Dividing the height in dots by the resolution gives inches.
  return document.size().height() / device.logicalDpiY();
}

void PaintRichText(QPainter& painter, const QString& html, const QRectF& box, double dotsPerInch) {
  QTextDocument document;
  layOut(document, html, box.width(), painter.device(), dotsPerInch);
  painter.save();
  painter.translate(box.left() * dotsPerInch, box.top() * dotsPerInch);
  document.drawContents(&painter, QRectF(0, 0, box.width() * dotsPerInch, box.height() * dotsPerInch));
  painter.restore();
}

QString HtmlOfRichText(const QByteArray& stored) {
  QTextDocument document;
  widgets::RtfReader::read(stored, document);
  // Rich text holding only whitespace gives an empty string.
  if (document.toPlainText().trimmed().isEmpty()) return {};
  return document.toHtml();
}

}  // namespace reports
