/*
 * Loads a passage test's content table and indexes its rows. open finds the table in the item-test
 * content folder; when its field count differs from kPassageFieldCount it calls
 * RebuildPassageContent once, which rereads the rows into a Temp table in StationDir, copies the
 * produced files over the original and deletes them, then reopens. The constructor keeps every row
 * and builds lookups of rows per page, test questions to passage and page, and practice questions
 * to page.
 */
#include "delivery/PassageContent.h"

#include "delivery/ItemTest.h"
#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "xbase/field_list.h"

namespace delivery {
namespace {

std::unique_ptr<xbase::Table> openContent(const QString& driveText, const QString& password, xbase::ShareMode share) {
  xbase::OpenOptions options;
  options.share = share;
  // Exclusive opens are read-write, shared opens read-only.
  options.access = share == xbase::ShareMode::Exclusive ? xbase::AccessMode::ReadWrite : xbase::AccessMode::ReadOnly;
  options.kind = xbase::TableKind::Adt;
  options.password = password.toStdString();
  return xbase::Table::open(platform::hostPath(driveText).toStdString(), options);
}

QString withExtension(const QString& driveText, const char* extension) {
  // Swaps the text after the last dot, e.g. "A.ADT" with ".adi" gives "A.adi".
  return driveText.left(driveText.lastIndexOf(u'.')) + QLatin1String(extension);
}

}  // namespace

void RebuildPassageContent(const QString& contentDriveText, const QString& stationDir, const QString& password) {
  const QString temp = stationDir + QStringLiteral("Temp");
  // Leftover Temp files from an earlier rebuild are removed first.
  for (const char* extension : {".dbf", ".cdx", ".idx", ".fpt", ".adt", ".adi", ".adm"})
    platform::deleteFile(temp + QLatin1String(extension));
  std::vector<PassageRow> rows;
  {
    auto old = openContent(contentDriveText, password, xbase::ShareMode::Exclusive);
    rows = readPassageRows(*old);
  }
  writePassageTable(platform::hostPath(temp + QStringLiteral(".adt")), rows, password);
  for (const char* extension : {".adt", ".adi", ".adm"}) {
    const QString from = temp + QLatin1String(extension);
    if (platform::fileExists(from)) platform::copyFile(from, withExtension(contentDriveText, extension));
  }
  for (const char* extension : {".adt", ".adi", ".adm"}) platform::deleteFile(temp + QLatin1String(extension));
}

std::optional<PassageContent> PassageContent::open(const core::SessionState& state, const QString& password) {
  const QString folder = ItemTestContentFolder(state);
  if (folder.isEmpty()) return std::nullopt;
  const QString driveText = folder + state.TestFile + QStringLiteral(".ADT");
  bool rebuilt = false;
  for (;;) {
    auto table = openContent(driveText, password, xbase::ShareMode::Shared);
    // After one rebuild the table is accepted whatever its field count, so the loop opens at most
    // twice.
    if (table->fieldCount() == kPassageFieldCount || rebuilt) return PassageContent(readPassageRows(*table));
    table->close();
    RebuildPassageContent(driveText, state.StationDir, password);
    rebuilt = true;
  }
}

PassageContent::PassageContent(std::vector<PassageRow> rows) : m_rows(std::move(rows)) {
  for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
    const PassageRow& row = m_rows[static_cast<std::size_t>(i)];
    m_pages[row.page].push_back(i);
    // Rows with a positive question and passage are test questions, practice otherwise; the first
    // row seen fixes a question's passage and page, and practice numbers are listed once, then
    // sorted.
    if (row.question <= 0) continue;
    if (row.passage > 0) {
      if (!m_questions.contains(row.question)) m_questions.insert(row.question, row.passage);
      if (!m_questionPages.contains(row.question)) m_questionPages.insert(row.question, row.page);
    } else if (!m_practicePages.contains(row.question)) {
      m_practice.append(row.question);
      m_practicePages.insert(row.question, row.page);
    }
  }
  std::sort(m_practice.begin(), m_practice.end());
}

std::vector<const PassageRow*> PassageContent::page(int p) const {
  std::vector<const PassageRow*> rows;
  for (const int index : m_pages.value(p)) rows.push_back(&m_rows[static_cast<std::size_t>(index)]);
  return rows;
}

int PassageContent::pageOfQuestion(int question, bool practice) const {
  // A question not indexed answers page 0.
  return (practice ? m_practicePages : m_questionPages).value(question, 0);
}

}  // namespace delivery
