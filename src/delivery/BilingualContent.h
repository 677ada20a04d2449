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
#include "delivery/BilingualContentTable.h"

namespace delivery {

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

}  // namespace delivery
