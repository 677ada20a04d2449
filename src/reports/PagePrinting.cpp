/*
 * Draws a page description on any painter by multiplying inch positions by the device's dots per
 * inch. Pen, brush and font are set per item and restored afterwards. RenderPage paints one page
 * onto a white image for the preview, and PrintDocument paints every page on the station printer,
 * starting a new printer page between them.
 */
#include "reports/PagePrinting.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "reports/RichTextLayout.h"
#include "widgets/StationPrinter.h"

namespace reports {
namespace {

constexpr double kLineWidth = 0.01;  // inches

// At 300 dpi, the point (1, 2) inches becomes (300, 600) dots.
QPointF dots(QPointF inches, double dpi) { return inches * dpi; }

}  // namespace

void PaintPage(const Page& page, QPainter& painter, double dotsPerInch) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(Qt::black);
  // A hundredth of an inch, but never under one dot: 0.72 at 72 dpi becomes 1, while 1200 dpi
  // gives 12.
  pen.setWidthF(std::max(1.0, kLineWidth * dotsPerInch));
  painter.setPen(pen);
  for (const PageItem& item : page.items) {
    // The box is used only by rectangles and pictures.
    const QRectF box(dots(item.at, dotsPerInch), item.size * dotsPerInch);
    switch (item.kind) {
      case PageItem::Kind::Text:
        // Binding the font to the painter's device makes its point size resolve at that device's
        // resolution rather than the screen's.
        painter.setFont(QFont(QtFontOf(item.font), painter.device()));
        painter.drawText(dots(item.at, dotsPerInch), item.text);
        break;
      case PageItem::Kind::Line: painter.drawLine(dots(item.at, dotsPerInch), dots(item.to, dotsPerInch)); break;
      case PageItem::Kind::Rectangle:
        painter.setBrush(item.filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        painter.drawRect(box);
        // The brush is cleared again so that later items are not filled.
        painter.setBrush(Qt::NoBrush);
        break;
      case PageItem::Kind::Polygon: {
        QPolygonF points;
        for (const QPointF& p : item.points) points << dots(p, dotsPerInch);
        painter.setBrush(item.filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        painter.drawPolygon(points);
        painter.setBrush(Qt::NoBrush);
        break;
      }
      case PageItem::Kind::Picture: painter.drawImage(box, item.picture); break;
      case PageItem::Kind::RichText:
        // Rich text is handed its box in inches along with the resolution, unlike the other kinds,
        // which are converted here.
        PaintRichText(painter, item.text, QRectF(item.at, item.size), dotsPerInch);
        break;
    }
  }
  painter.restore();
}

QImage RenderPage(const PageDocument& document, int pageIndex, double dotsPerInch) {
  // For example, Letter at 96 dpi gives an image of 816 × 1056.
  const QSize size = (document.size * dotsPerInch).toSize();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // The image's resolution is set so that fonts bound to it in PaintPage take their point sizes at
  // dotsPerInch.
  const int perMeter = static_cast<int>(dotsPerInch / 0.0254 + 0.5);
  image.setDotsPerMeterX(perMeter);
  image.setDotsPerMeterY(perMeter);
  image.fill(Qt::white);
  // An index outside the document leaves the image a blank white page.
  if (pageIndex >= 0 && pageIndex < document.pages.size()) {
    QPainter painter(&image);
    PaintPage(document.pages.at(pageIndex), painter, dotsPerInch);
  }
  return image;
}

QString PrintDocument(const PageDocument& document) {
  const std::unique_ptr<QPrinter> printer = widgets::makeStationPrinter(document.title);
  printer->setFullPage(true);  // the description places everything from the paper's corner
  QPainter painter(printer.get());
  const double dpi = printer->resolution();
  for (qsizetype p = 0; p < document.pages.size(); ++p) {
    // A new printer page is started only between pages, so a one-page document produces no blank
    // sheet.
    if (p > 0) printer->newPage();
    PaintPage(document.pages.at(p), painter, dpi);
  }
  // The painter ends the job before the printer is asked for its PDF file.
  painter.end();
  return widgets::pdfFileOf(*printer);
}

}  // namespace reports
