/*
 * Builds a page description like a cursor moving down the page. The cursor keeps the current
 * line's top, a font, an optional fixed pitch and the next tab stop. newLine moves down one line
 * height and starts a new page when no whole line fits above the bottom margin; the footer
 * callback runs on the old page and the header callback on the new one. Output written while a
 * callback runs never breaks a page. Tab stops place column texts, cut with an ellipsis to the
 * room they have, and finish adds the last footer.
 */
#include "reports/PageWriter.h"

#include <QTextDocument>
#include <cmath>

#include "reports/RichTextLayout.h"

namespace reports {

// For example, Columns(1, {2, 1.5}) gives a left-aligned stop at 1 inch, 2 wide, and another at 3
// inches, 1.5 wide.
TabSet Columns(double first, std::initializer_list<double> widths) {
  TabSet tabs;
  double left = first;
  for (const double width : widths) {
    tabs.append({left, width, Qt::AlignLeft});
    left += width;
  }
  return tabs;
}

PageWriter::PageWriter(const QString& title, const Margins& margins, QSizeF pageSize) : m_margins(margins) {
  m_document.title = title;
  m_document.size = pageSize;
  m_document.pages.append(Page());
  m_lineTop = margins.top;
}

void PageWriter::setFont(const PageFont& font) { m_font = font; }
void PageWriter::setBold(bool bold) { m_font.bold = bold; }
void PageWriter::setPoints(double points) { m_font.points = points; }

// A positive pitch fixes the line spacing whatever the font.
double PageWriter::lineHeight() const { return m_pitch > 0 ? m_pitch : LineHeight(m_font); }

// The baseline follows the current font's ascent, so changing the font before printing moves the
// text on the same line top.
double PageWriter::baseline() const { return m_lineTop + Ascent(m_font); }

// Moving never breaks a page, however far down the target is.
void PageWriter::moveTo(double lineTop) {
  m_lineTop = lineTop;
  m_nextTab = 0;
}

void PageWriter::newLine() {
  m_lineTop += lineHeight();
  m_nextTab = 0;
  // Inside a header or footer no page break happens, so the callbacks may write below the bottom
  // margin without calling themselves again.
  if (!m_inEvent && linesLeft() < 1) newPage();
}

void PageWriter::newLines(int count) {
  for (int i = 0; i < count; ++i) newLine();
}

int PageWriter::linesLeft() const {
  const double room = m_document.size.height() - m_margins.bottom - m_lineTop;
  // For example, on an 11-inch page with a 0.5-inch bottom margin and the line top at 9.5, the
  // room is 1.0; with 0.2-inch lines that gives 5. The epsilon keeps 4.9999999 from flooring to 4.
  // Once past the margin, the count turns negative.
  return static_cast<int>(std::floor(room / lineHeight() + 1e-9));
}

void PageWriter::newPage() {
  // When newPage is called from inside a callback, both callbacks are skipped.
  if (m_footer && !m_inEvent) {
    m_inEvent = true;
    m_footer(*this);
    m_inEvent = false;
  }
  m_document.pages.append(Page());
  m_lineTop = m_margins.top;
  m_nextTab = 0;
  if (m_header && !m_inEvent) {
    m_inEvent = true;
    m_header(*this);
    m_inEvent = false;
  }
}

void PageWriter::printLeft(double x, const QString& text) { textAt({x, baseline()}, text); }

void PageWriter::printCentre(double x, const QString& text) { textAt({x - textWidth(text) / 2, baseline()}, text); }

void PageWriter::printRight(double x, const QString& text) { textAt({x - textWidth(text), baseline()}, text); }

void PageWriter::printCentred(const QString& text) { printCentre(m_document.size.width() / 2, text); }

void PageWriter::setTabs(const TabSet& tabs) {
  m_tabs = tabs;
  m_nextTab = 0;
}

void PageWriter::tab(const QString& text) {
  if (m_nextTab >= m_tabs.size()) return;  // no column left on this line
  const TabStop& stop = m_tabs.at(m_nextTab++);
  // A left-aligned text may run on into the gap before the next column's text
  // (or to the right margin after the last column), never further.
  const double room = stop.align != Qt::AlignLeft ? stop.width - 2 * kTabMargin
                      : m_nextTab < m_tabs.size() ? m_tabs.at(m_nextTab).left - stop.left
                                                  : m_document.size.width() - m_margins.right - stop.left - kTabMargin;
  const QString shown = fitted(text, room);
  switch (stop.align) {
    case Qt::AlignRight: printRight(stop.left + stop.width - kTabMargin, shown); break;
    case Qt::AlignHCenter: printCentre(stop.left + stop.width / 2, shown); break;
    default: printLeft(stop.left + kTabMargin, shown); break;
  }
}

void PageWriter::tabs(std::initializer_list<QString> texts) {
  for (const QString& text : texts) tab(text);
}

// One character is dropped at a time until the text plus "..." fits. If even "..." alone does not
// fit, the result is empty, and textAt then draws nothing.
QString PageWriter::fitted(const QString& text, double width) const {
  if (textWidth(text) <= width + 1e-9) return text;
  const QString ellipsis = QStringLiteral("...");
  QString cut = text;
  while (!cut.isEmpty() && textWidth(cut + ellipsis) > width) cut.chop(1);
  return cut.isEmpty() ? QString() : cut + ellipsis;
}

void PageWriter::textAt(QPointF baselineLeft, const QString& text) {
  if (text.isEmpty()) return;
  PageItem item;
  item.kind = PageItem::Kind::Text;
  item.at = baselineLeft;
  item.text = text;
  item.font = m_font;
  // The recorded height is the font's line height, even when a fixed pitch spaces the lines.
  item.size = {textWidth(text), LineHeight(m_font)};
  add(std::move(item));
}

void PageWriter::line(QPointF from, QPointF to) {
  PageItem item;
  item.kind = PageItem::Kind::Line;
  item.at = from;
  item.to = to;
  add(std::move(item));
}

void PageWriter::rectangle(const QRectF& box, bool filled) {
  PageItem item;
  item.kind = PageItem::Kind::Rectangle;
  item.at = box.topLeft();
  item.size = box.size();
  item.filled = filled;
  add(std::move(item));
}

void PageWriter::polygon(const QPolygonF& points, bool filled) {
  PageItem item;
  item.kind = PageItem::Kind::Polygon;
  item.points = points;
  item.filled = filled;
  add(std::move(item));
}

void PageWriter::picture(const QRectF& box, const QImage& image) {
  PageItem item;
  item.kind = PageItem::Kind::Picture;
  item.at = box.topLeft();
  item.size = box.size();
  item.picture = image;
  add(std::move(item));
}

double PageWriter::richText(QPointF topLeft, double width, const QString& html) {
  const double height = RichTextHeight(html, width);
  // An empty or zero-height block adds no item and returns 0, so a caller advancing by the result
  // stays put.
  if (height <= 0) return 0;
  PageItem item;
  item.kind = PageItem::Kind::RichText;
  item.at = topLeft;
  item.size = {width, height};
  item.text = html;
  add(std::move(item));
  return height;
}

PageDocument PageWriter::finish() {
  // The footer goes on the current last page. Calling finish twice would run the footer there a
  // second time.
  if (m_footer) {
    m_inEvent = true;
    m_footer(*this);
    m_inEvent = false;
  }
  return m_document;
}

}  // namespace reports
