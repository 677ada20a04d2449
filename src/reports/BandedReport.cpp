/*
 * Lays out a banded report for RunBands, which walks the rows and finds where groups start and end
 * by comparing each row's group key with its neighbours' keys. It hands each band to a BandRun.
 * BandRun tracks the current top position on the page and the last row drawn. Before placing a
 * band it checks that the band fits above the page footer, and closes the page and opens a new one
 * when it does not. The page footer is measured and drawn for the last row placed on that page.
 */
#include "reports/BandedReport.h"

namespace reports {
namespace {

// A band with no draw or no height function counts as zero inches tall.
double heightOf(const Band& band, int row) { return band && band.height ? band.height(row) : 0.0; }

class BandRun {
 public:
  BandRun(PageWriter& writer, const BandedLayout& layout) : m_writer(writer), m_layout(layout) {}

  void beginPage(int row, bool first) {
    if (!first) m_writer.newPage();
    m_top = m_writer.margins().top;
    // The title band appears only on the first page, above that page's header.
    if (first) draw(m_layout.title, row);
    draw(m_layout.pageHeader, row);
    // Marks where body bands begin, so place() can tell whether anything has been drawn on this
    // page yet.
    m_pageStart = m_top;
  }

  void endPage(int row) {
    if (!m_layout.pageFooter) return;
    const double height = heightOf(m_layout.pageFooter, row);
    m_layout.pageFooter.draw(m_writer, footerTop(height), row);
  }

  // Moves to a new page first when the band would run into the footer.
  void place(const Band& band, int row) {
    if (!band) return;
    const double height = heightOf(band, row);
    // Breaks only if the band overruns the footer and the page already holds body bands; a band
    // taller than the free space is drawn anyway on a fresh page instead of breaking without end.
    // 1e-9 absorbs floating rounding.
    if (m_top + height > footerTop(heightOf(m_layout.pageFooter, m_lastRow)) + 1e-9 && m_top > m_pageStart + 1e-9) {
      endPage(m_lastRow);
      beginPage(row, false);
    }
    draw(band, row);
  }

  int lastRow() const { return m_lastRow; }

 private:
  void draw(const Band& band, int row) {
    if (!band) return;
    const double height = heightOf(band, row);
    band.draw(m_writer, m_top, row);
    m_top += height;
    // Updated on every draw, so the page footer reports the last row drawn on its page.
    m_lastRow = row;
  }
  double footerTop(double footerHeight) const {
    return m_writer.pageSize().height() - m_writer.margins().bottom - footerHeight;
  }

  PageWriter& m_writer;
  const BandedLayout& m_layout;
  double m_top = 0;
  double m_pageStart = 0;
  int m_lastRow = 0;  // the row the page footer speaks of
};

}  // namespace

void RunBands(PageWriter& writer, const BandedLayout& layout, int rowCount, const std::function<QString(int)>& groupOf) {
  BandRun run(writer, layout);
  run.beginPage(0, true);
  // With no rows, only the title, the page header and the page footer are printed, once.
  if (rowCount <= 0) {
    run.endPage(0);
    return;
  }
  for (int row = 0; row < rowCount; ++row) {
    // groupOf may be called up to four times per row, so it must answer the same key each time for
    // a row.
    const bool groupBegins = row == 0 || groupOf(row) != groupOf(row - 1);
    const bool groupEnds = row == rowCount - 1 || groupOf(row) != groupOf(row + 1);
    // The first row never forces a break, because its page was opened just above.
    if (groupBegins && row > 0 && layout.groupStartsPage) {
      run.endPage(run.lastRow());
      run.beginPage(row, false);
    }
    if (groupBegins) run.place(layout.groupHeader, row);
    run.place(layout.detail, row);
    if (groupEnds) run.place(layout.groupFooter, row);
  }
  run.endPage(run.lastRow());
}

}  // namespace reports
