#pragma once
// The content table of a bilingual test (NUVIK, XOV): one row per element of
// a page, "P" panels and "L" rich-text elements, each in its parent panel or
// straight in the page area. The layout, the writing of a table and the
// making of its rows from a form written in the passage-test source format,
// shared by the screen, the demo college and the tests.

#include <QString>
#include <vector>

#include "delivery/PassageContentTable.h"

namespace delivery {

struct BilingualRow {
  // Page, Q_No, R_No, Name, position and TEXTFIELD, as the shared page layout
  // takes them.
  PassageRow element;
  QChar type = u'L';  // "P" panel, "L" rich text
  QString parent;     // the panel the row sits in; see inPageArea

  // A parent whose fifth character is "C", "L" or "R" stands for the page area.
  bool inPageArea() const;
};

// The table's layout, for the content compiler, the demo college and tests.
inline constexpr const char* kBilingualFieldList =
    "Page_No,N,3,0;Q_No,N,3,0;R_No,N,2,0;Name,C,10,0;Type,C,1,0;Parent,C,10,0;"
    "top,N,5,0;Left,N,5,0;height,N,5,0;width,N,5,0;TEXTFIELD,M,10,0;";

// The rows of a form written in the passage-test source format
// (docs/passage-source.md): its frames become the panels, each row goes into
// the smallest frame holding its top left corner (placed inside it), and the
// copies of toolbar buttons take the bilingual screen's numbers.
std::vector<BilingualRow> bilingualRowsFromPassageRows(const std::vector<PassageRow>& rows);

// Writes a content table (DBF, its memo and its Q_No and Page_No tags) at
// hostPath. Throws xbase::Error.
void writeBilingualTable(const QString& hostPath, const std::vector<BilingualRow>& rows);

}  // namespace delivery
