#pragma once
// The page description every printed report and letter is made of: pages of
// drawing operations placed in inches from the page's top-left corner (y
// grows downwards). The same description is drawn on the screen preview, the
// printer and a PDF file, and tests read it as it is (which texts, where, how
// tall a bar is) instead of reading pixels.

#include <QImage>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QFont;

namespace reports {

struct PageFont {
  QString family = QStringLiteral("Times New Roman");
  double points = 10;
  bool bold = false;

  bool operator==(const PageFont&) const = default;
};

// The Qt font of a page font, with the generic family the named one falls
// back on where the host lacks it, unhinted so that widths scale with the
// resolution.
QFont QtFontOf(const PageFont& font);

// Measured at the printer's resolution, in inches.
double TextWidth(const PageFont& font, const QString& text);
double LineHeight(const PageFont& font);
double Ascent(const PageFont& font);

struct PageItem {
  enum class Kind { Text, Line, Rectangle, Polygon, Picture, RichText };
  Kind kind = Kind::Text;
  QPointF at;         // Text: left end of the baseline; Line: start; others: top-left corner
  QPointF to;         // Line: end
  QSizeF size;        // Text: measured width and line height; Rectangle, Picture, RichText: the box
  QPolygonF points;   // Polygon
  bool filled = false;
  QString text;       // Text; RichText: HTML
  PageFont font;      // Text
  QImage picture;     // Picture
};

struct Page {
  QList<PageItem> items;

  // The texts of the page, each line of text items sharing a baseline joined
  // left to right by one blank, lines from the top.
  QStringList textLines() const;
  QList<PageItem> itemsOf(PageItem::Kind kind) const;
};

struct PageDocument {
  QString title;                // the print job's or PDF file's name
  QSizeF size{8.5, 11.0};       // Letter
  QList<Page> pages;

  QString text() const;         // every page's textLines, pages separated by a form feed
};

}  // namespace reports
