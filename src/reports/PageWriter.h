#pragma once
// Writes a page description the way a page-oriented print engine does: a
// current line that moves down in the current font's line height, texts
// printed at positions or in the columns of a tab set, new lines and new
// pages (a page break comes by itself where the next line would not fit
// above the bottom margin), page-header and page-footer events, and drawing
// anywhere on the page. All positions and sizes are in inches from the
// page's top-left corner.

#include <QImage>
#include <QList>
#include <QRectF>
#include <functional>
#include <initializer_list>

#include "reports/PageDocument.h"

namespace reports {

// A column of a tab set: its left edge, its width and how its text stands in
// it. Every column keeps a margin of 0.05 inch on each side.
struct TabStop {
  double left = 0;
  double width = 0;
  Qt::AlignmentFlag align = Qt::AlignLeft;
};
using TabSet = QList<TabStop>;
constexpr double kTabMargin = 0.05;

// Columns side by side, the first one's left edge at `first`.
TabSet Columns(double first, std::initializer_list<double> widths);

struct PageMargins {
  double left = 0.5;
  double top = 0.5;
  double right = 0.5;
  double bottom = 0.5;
};

class PageWriter {
 public:
  using Margins = PageMargins;
  using PageEvent = std::function<void(PageWriter&)>;

  explicit PageWriter(const QString& title, const Margins& margins = {}, QSizeF pageSize = {8.5, 11.0});

  void setFont(const PageFont& font);
  const PageFont& font() const { return m_font; }
  void setBold(bool bold);
  void setPoints(double points);
  // The distance from one line to the next: the font's own unless a fixed
  // pitch is set (0 goes back to the font's).
  void setLinePitch(double inches) { m_pitch = inches; }
  double lineHeight() const;

  const Margins& margins() const { return m_margins; }
  QSizeF pageSize() const { return m_document.size; }
  double lineTop() const { return m_lineTop; }
  double baseline() const;
  // Places the current line at a height on the page (a heading at a fixed place).
  void moveTo(double lineTop);

  void newLine();
  void newLines(int count);
  // Whole lines of the current font that still fit above the bottom margin,
  // the current one included.
  int linesLeft() const;
  void newPage();
  int pageNumber() const { return static_cast<int>(m_document.pages.size()); }

  // On the current line.
  void printLeft(double x, const QString& text);
  void printCentre(double x, const QString& text);
  void printRight(double x, const QString& text);
  // Centred between the page's edges.
  void printCentred(const QString& text);

  // A new tab set starts again at its first column, as a new line does.
  void setTabs(const TabSet& tabs);
  // The text in the next column of the current line. A left-aligned text may
  // run on up to where the next column's text begins (the last column's up to
  // the right margin); beyond that it is cut and ends in "...", so it never
  // runs into the next one. Right-aligned and centred texts keep to their column.
  void tab(const QString& text);
  void tabs(std::initializer_list<QString> texts);

  // Anywhere on the current page.
  void textAt(QPointF baselineLeft, const QString& text);
  void line(QPointF from, QPointF to);
  void rectangle(const QRectF& box, bool filled = false);
  void polygon(const QPolygonF& points, bool filled = true);
  void picture(const QRectF& box, const QImage& image);
  // HTML laid out in a column of the width given; answers its height.
  double richText(QPointF topLeft, double width, const QString& html);

  double textWidth(const QString& text) const { return TextWidth(m_font, text); }
  // The longest start of the text (with "..." when cut) that fits the width.
  QString fitted(const QString& text, double width) const;

  // The header runs on every page after the first, once the page has begun;
  // the footer on every page before it ends.
  void onPageHeader(PageEvent header) { m_header = std::move(header); }
  void onPageFooter(PageEvent footer) { m_footer = std::move(footer); }

  // Ends the last page (its footer) and answers the description.
  PageDocument finish();

 private:
  Page& page() { return m_document.pages.last(); }
  void add(PageItem item) { page().items.append(std::move(item)); }

  PageDocument m_document;
  Margins m_margins;
  PageFont m_font;
  double m_pitch = 0;
  double m_lineTop = 0;
  TabSet m_tabs;
  int m_nextTab = 0;
  PageEvent m_header;
  PageEvent m_footer;
  bool m_inEvent = false;
};

}  // namespace reports
