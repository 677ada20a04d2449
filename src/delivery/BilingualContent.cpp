#include "delivery/BilingualContent.h"

#include <QHash>
#include <QRect>
#include <algorithm>

#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace delivery {
namespace {

QString text(const xbase::Table& table, const char* field) {
  return QString::fromLatin1(QByteArray::fromStdString(table.getTrimmed(field)));
}

int number(const xbase::Table& table, const char* field) { return static_cast<int>(table.getInteger(field)); }

}  // namespace

bool BilingualRow::inPageArea() const {
  if (parent.trimmed().isEmpty()) return true;
  if (parent.size() < 5) return false;
  const QChar fifth = parent.at(4).toUpper();
  return fifth == u'C' || fifth == u'L' || fifth == u'R';
}

QString BilingualContentFolder(const core::SessionState& state) {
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
    row.type = type.isEmpty() ? QChar(u'L') : type.at(0);
    row.parent = text(*table, "Parent");
    rows.push_back(std::move(row));
  }
  return BilingualContent(std::move(rows));
}

BilingualContent::BilingualContent(std::vector<BilingualRow> rows) : m_rows(std::move(rows)) {
  for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
    const PassageRow& e = m_rows[static_cast<std::size_t>(i)].element;
    m_pages[e.page].push_back(i);
    if (e.question <= 0 || e.name.isEmpty()) continue;
    if (e.name.startsWith(u'Q')) {
      if (!m_questions.contains(e.question)) m_questions.append(e.question);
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
  for (const int index : m_pages.value(p)) rows.push_back(&m_rows[static_cast<std::size_t>(index)]);
  return rows;
}

std::vector<BilingualRow> bilingualRowsFromPassageRows(const std::vector<PassageRow>& rows) {
  const auto frameOf = [](const PassageRow& row) { return row.name.startsWith(QLatin1String("FRAME")); };
  const auto bounds = [](const PassageRow& row) { return QRect(row.left, row.top, row.width, row.height); };
  // The smallest frame of the page, other than the row itself, holding the point.
  const auto holder = [&](const PassageRow& row) -> const PassageRow* {
    const PassageRow* best = nullptr;
    for (const PassageRow& frame : rows) {
      if (!frameOf(frame) || frame.page != row.page || &frame == &row) continue;
      const QRect place = bounds(frame);
      if (!place.contains(row.left, row.top) || (frameOf(row) && !place.contains(bounds(row)))) continue;
      if (frameOf(row) && place.width() * place.height() <= row.width * row.height) continue;
      if (!best || place.width() * place.height() < best->width * best->height) best = &frame;
    }
    return best;
  };
  // The passage screen numbers its copies 3 List, 4 Time, 5 Help, 6 Quit.
  const QHash<QChar, QChar> copyNumbers{{u'3', u'6'}, {u'4', u'5'}, {u'5', u'4'}, {u'6', u'3'}};
  std::vector<BilingualRow> converted;
  for (const PassageRow& row : rows) {
    BilingualRow out;
    out.element = row;
    out.element.parent = u' ';
    out.type = frameOf(row) ? QChar(u'P') : QChar(u'L');
    if (row.name.startsWith(QLatin1String("BBUTN")) && row.name.size() >= 6)
      out.element.name[5] = copyNumbers.value(row.name.at(5), row.name.at(5));
    if (const PassageRow* frame = holder(row)) {
      out.parent = frame->name;
      out.element.left -= frame->left;
      out.element.top -= frame->top;
    } else {
      out.parent = QStringLiteral("PageC");
    }
    converted.push_back(std::move(out));
  }
  return converted;
}

void writeBilingualTable(const QString& hostPath, const std::vector<BilingualRow>& rows) {
  auto table = xbase::Table::create(hostPath.toStdString(), xbase::parseFieldList(kBilingualFieldList));
  for (const BilingualRow& row : rows) {
    const PassageRow& e = row.element;
    table->append();
    table->setInteger("Page_No", e.page);
    table->setInteger("Q_No", e.question);
    table->setInteger("R_No", e.choice);
    table->setString("Name", e.name.toLatin1().toStdString());
    table->setString("Type", QString(row.type).toLatin1().toStdString());
    table->setString("Parent", row.parent.toLatin1().toStdString());
    table->setInteger("top", e.top);
    table->setInteger("Left", e.left);
    table->setInteger("height", e.height);
    table->setInteger("width", e.width);
    table->setMemo("TEXTFIELD", e.text.toStdString());
    table->post();
  }
  table->indexes().createTag("Q_No", "Q_No");
  table->indexes().createTag("Page_No", "Page_No");
  table->close();
}

}  // namespace delivery
