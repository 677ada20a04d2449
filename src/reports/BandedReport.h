#pragma once
// The banded mode of the page layout: a report made of bands laid one under
// the other — a title band once, a page header and a page footer on every
// page, a group header and footer around each run of rows with the same group
// key, and a detail band per row. A band that does not fit above the page
// footer moves to a new page.

#include <QString>
#include <functional>

#include "reports/PageWriter.h"

namespace reports {

struct Band {
  // The band's height in inches for a row (bands of rich text grow with it).
  std::function<double(int row)> height;
  // Draws the band with its top edge at `top`.
  std::function<void(PageWriter& writer, double top, int row)> draw;

  explicit operator bool() const { return static_cast<bool>(draw); }
};

struct BandedLayout {
  Band title;
  Band pageHeader;
  Band groupHeader;
  Band detail;
  Band groupFooter;  // drawn for the group's last row
  Band pageFooter;   // at the bottom margin of every page
  bool groupStartsPage = true;
};

// Lays out rows 0 .. rowCount - 1, grouped by consecutive equal keys. A report
// without rows still prints its title and page bands once.
void RunBands(PageWriter& writer, const BandedLayout& layout, int rowCount, const std::function<QString(int)>& groupOf);

}  // namespace reports
