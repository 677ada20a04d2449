/*
 * Finds and reads a bilingual test's content table into memory, then indexes it. open() turns each
 * live record into a BilingualRow. The constructor groups row indexes by page and collects the
 * sorted test and practice question numbers.
 */
#include "delivery/BilingualContent.h"

#include <algorithm>

#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "xbase/table.h"

namespace delivery {
namespace {

QString text(const xbase::Table& table, const char* field) {
  // The field is trimmed and decoded as Latin-1.
  return QString::fromLatin1(QByteArray::fromStdString(table.getTrimmed(field)));
}

int number(const xbase::Table& table, const char* field) { return static_cast<int>(table.getInteger(field)); }

}  // namespace

QString BilingualContentFolder(const core::SessionState& state) {
  // ExeTestDir is tried before TestDir, and an empty folder is skipped rather than tested with a
  // bare file name.
  for (const QString& folder : {state.ExeTestDir, state.TestDir}) {
    if (folder.isEmpty()) continue;
    if (platform::fileExists(folder + state.TestFile + QStringLiteral(".DBF"))) return folder;
  }
  return {};
}

std::optional<BilingualContent> BilingualContent::open(const core::SessionState& state) {
  const QString folder = BilingualContentFolder(state);
  if (folder.isEmpty() || state.TestFile.isEmpty()) return std::nullopt;
  xbase::OpenOptions options;
  options.access = xbase::AccessMode::ReadOnly;
  options.kind = xbase::TableKind::Cdx;
  auto table = xbase::Table::open(platform::hostPath(folder + state.TestFile + QStringLiteral(".DBF")).toStdString(), options);
  std::vector<BilingualRow> rows;
  // Deleted records are skipped, and an empty table gives content with no rows.
  for (bool more = table->first(); more; more = table->next()) {
    if (table->isDeleted()) continue;
    BilingualRow row;
    PassageRow& e = row.element;
    e.page = number(*table, "Page_No");
    e.question = number(*table, "Q_No");
    e.choice = number(*table, "R_No");
    e.name = text(*table, "Name");
    e.top = number(*table, "top");
    e.left = number(*table, "Left");
    e.height = number(*table, "height");
    e.width = number(*table, "width");
    e.text = QByteArray::fromStdString(table->getMemo("TEXTFIELD"));
    const QString type = text(*table, "Type").toUpper();
    // Only the upper-cased first character of Type counts, and a blank Type makes the row rich
    // text.
    row.type = type.isEmpty() ? QChar(u'L') : type.at(0);
    row.parent = text(*table, "Parent");
    rows.push_back(std::move(row));
  }
  return BilingualContent(std::move(rows));
}

BilingualContent::BilingualContent(std::vector<BilingualRow> rows) : m_rows(std::move(rows)) {
  for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
    const PassageRow& e = m_rows[static_cast<std::size_t>(i)].element;
    // Every row is filed under its page in record order, whether or not it belongs to a question.
    m_pages[e.page].push_back(i);
    if (e.question <= 0 || e.name.isEmpty()) continue;
    if (e.name.startsWith(u'Q')) {
      if (!m_questions.contains(e.question)) m_questions.append(e.question);
      // Only a question's first row in record order sets its page. Duplicate numbers are dropped
      // before the sort.
      if (!m_questionPages.contains(e.question)) m_questionPages.insert(e.question, e.page);
    } else if (e.name.startsWith(u'X') && !m_practice.contains(e.question)) {
      m_practice.append(e.question);
    }
  }
  std::sort(m_questions.begin(), m_questions.end());
  std::sort(m_practice.begin(), m_practice.end());
}

std::vector<const BilingualRow*> BilingualContent::page(int p) const {
  std::vector<const BilingualRow*> rows;
  // An unknown page gives an empty list. The pointers point into m_rows, so they are good only
  // while this content lives.
  for (const int index : m_pages.value(p)) rows.push_back(&m_rows[static_cast<std::size_t>(index)]);
  return rows;
}

}  // namespace delivery
