#pragma once
// The content of one bilingual test (NUVIK, XOV): an xBase table of rows, one
// per element of a page: "P" panels (framed white boxes other rows sit in)
// and "L" rich-text elements (texts, answer choices, copies of toolbar
// buttons, the language choices), each placed in its parent panel or straight
// in the page area. Read once and grouped by page.

#include <QMap>
#include <QString>
#include <optional>
#include <vector>

#include "core/SessionState.h"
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

class BilingualContent {
 public:
  // Opens TestFile + ".DBF" in ExeTestDir (else TestDir). Throws
  // xbase::Error; a table in neither folder gives std::nullopt.
  static std::optional<BilingualContent> open(const core::SessionState& state);
  explicit BilingualContent(std::vector<BilingualRow> rows);

  // The rows of page p in record order.
  std::vector<const BilingualRow*> page(int p) const;
  // The test questions (Q_No above 0 of the "Q" choices) in Q_No order.
  const QList<int>& questions() const { return m_questions; }
  // The practice questions ("X" choices) in Q_No order.
  const QList<int>& practiceQuestions() const { return m_practice; }
  // The page of a test question's first row; 0 when none holds it.
  int pageOfQuestion(int question) const { return m_questionPages.value(question, 0); }
  const std::vector<BilingualRow>& rows() const { return m_rows; }

 private:
  std::vector<BilingualRow> m_rows;
  QMap<int, std::vector<int>> m_pages;
  QList<int> m_questions;
  QList<int> m_practice;
  QMap<int, int> m_questionPages;
};

// The folder holding TestFile + ".DBF": ExeTestDir, else TestDir; empty when
// the test is not installed.
QString BilingualContentFolder(const core::SessionState& state);

// The rows of a form written in the passage-test source format
// (docs/passage-source.md): its frames become the panels, each row goes into
// the smallest frame holding its top left corner (placed inside it), and the
// copies of toolbar buttons take the bilingual screen's numbers.
std::vector<BilingualRow> bilingualRowsFromPassageRows(const std::vector<PassageRow>& rows);

// Writes a content table (DBF, its memo and its Q_No and Page_No tags) at
// hostPath. Throws xbase::Error.
void writeBilingualTable(const QString& hostPath, const std::vector<BilingualRow>& rows);

}  // namespace delivery
