#pragma once
// The content of one passage test as the screen uses it: the table opened
// with the content password (rebuilt first when it is not in the twelve-field
// layout), its rows read once and grouped by page, and the lists of test and
// practice questions with the pages that hold them.

#include <QMap>
#include <QString>
#include <optional>
#include <vector>

#include "core/SessionState.h"
#include "delivery/PassageContentTable.h"

namespace delivery {

class PassageContent {
 public:
  // Opens TestFile + ".ADT" from ExeTestDir (else TestDir) with the content
  // password and reads it. A table with other than twelve fields is rebuilt
  // in StationDir and copied back over it first. Throws xbase::Error and
  // platform::FileError; a missing table gives std::nullopt.
  static std::optional<PassageContent> open(const core::SessionState& state, const QString& password);
  // Content from rows already read (tests, the benchmark).
  explicit PassageContent(std::vector<PassageRow> rows);

  // The rows of page p in record order; empty for a page without rows.
  std::vector<const PassageRow*> page(int p) const;
  // Test questions (Passage > 0) in Q_No order with their passage.
  const QMap<int, int>& questions() const { return m_questions; }
  // Practice questions (Passage = 0, Q_No > 0) in Q_No order.
  const QList<int>& practiceQuestions() const { return m_practice; }
  // The page of a question's first row; 0 when no page holds it.
  int pageOfQuestion(int question, bool practice) const;
  const std::vector<PassageRow>& rows() const { return m_rows; }

 private:
  std::vector<PassageRow> m_rows;
  QMap<int, std::vector<int>> m_pages;  // page -> row indexes
  QMap<int, int> m_questions;
  QList<int> m_practice;
  QMap<int, int> m_questionPages;
  QMap<int, int> m_practicePages;
};

// Rebuilds the content table at driveText (".ADT") in the twelve-field layout
// through Temp.adt in stationDir, with its tags, encrypted with password.
void RebuildPassageContent(const QString& contentDriveText, const QString& stationDir, const QString& password);

}  // namespace delivery
