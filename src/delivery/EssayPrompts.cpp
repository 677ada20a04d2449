/*
 * Loads the prompt table into memory and splits its rows into pages of directions and a map of
 * prompts keyed by Number. open reads every row that is not deleted, and the constructor does the
 * splitting.
 */
#include "delivery/EssayPrompts.h"

#include <algorithm>

#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "xbase/table.h"

namespace delivery {

std::optional<EssayPrompts> EssayPrompts::open(const core::SessionState& state) {
  const QString driveText = state.TestDir + QStringLiteral("Prompts.ADT");
  // A missing file gives std::nullopt before any table is opened.
  if (!platform::fileExists(driveText)) return std::nullopt;
  xbase::OpenOptions options;
  options.access = xbase::AccessMode::ReadOnly;
  options.kind = xbase::TableKind::Adt;
  auto table = xbase::Table::open(platform::hostPath(driveText).toStdString(), options);
  std::vector<EssayPromptRow> rows;
  for (bool more = table->first(); more; more = table->next()) {
    if (table->isDeleted()) continue;
    rows.push_back({static_cast<int>(table->getInteger("Page")), static_cast<int>(table->getInteger("Number")),
                    QByteArray::fromStdString(table->getMemo("Prompt"))});
  }
  return EssayPrompts(std::move(rows));
}

EssayPrompts::EssayPrompts(std::vector<EssayPromptRow> rows) {
  // stable_sort keeps rows with equal Page in file order. For example, pages 2, 1, 2 come out as
  // 1, 2, 2, with the two page-2 rows still in the order they were read. Rows with Page 0 sort
  // first but are never directions.
  std::stable_sort(rows.begin(), rows.end(), [](const EssayPromptRow& a, const EssayPromptRow& b) { return a.page < b.page; });
  for (const EssayPromptRow& row : rows) {
    if (row.page > 0) m_directions.append(row.text);
    // A row with both Page and Number set counts as a direction page and also as a prompt. For a
    // duplicate Number, the first row met after sorting wins.
    if (row.number > 0 && !m_prompts.contains(row.number)) m_prompts.insert(row.number, row.text);
  }
}

std::optional<QByteArray> EssayPrompts::prompt(int number) const {
  const auto found = m_prompts.constFind(number);
  if (found == m_prompts.constEnd()) return std::nullopt;
  return *found;
}

}  // namespace delivery
