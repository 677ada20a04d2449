/*
 * Decides which rows sit in the page area and converts rows in the passage source layout into
 * bilingual rows, fitting each into its smallest enclosing frame. It also writes a list of rows
 * out as a content table with its two index tags.
 */
#include "delivery/BilingualContentTable.h"

#include <QHash>
#include <QRect>

#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace delivery {

bool BilingualRow::inPageArea() const {
  if (parent.trimmed().isEmpty()) return true;
  // Example: "PageC" has 'C' as its fifth character, so it stands for the page area. A non-blank
  // parent shorter than five characters names a panel.
  if (parent.size() < 5) return false;
  const QChar fifth = parent.at(4).toUpper();
  return fifth == u'C' || fifth == u'L' || fifth == u'R';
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
      // A plain row needs only its top-left corner inside the frame. A frame must lie wholly
      // inside and be strictly larger in area, so two equal frames never hold each other.
      if (!place.contains(row.left, row.top) || (frameOf(row) && !place.contains(bounds(row)))) continue;
      if (frameOf(row) && place.width() * place.height() <= row.width * row.height) continue;
      // The strict comparison keeps the earlier frame when two holders have the same area.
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
    // The passage row's own parent is blanked, because the BilingualRow's parent takes its place.
    out.element.parent = u' ';
    out.type = frameOf(row) ? QChar(u'P') : QChar(u'L');
    if (row.name.startsWith(QLatin1String("BBUTN")) && row.name.size() >= 6)
      out.element.name[5] = copyNumbers.value(row.name.at(5), row.name.at(5));
    if (const PassageRow* frame = holder(row)) {
      out.parent = frame->name;
      out.element.left -= frame->left;
      // Coordinates become relative to the frame: a row at 120,70 in a frame at 100,50 ends up at
      // 20,20.
      out.element.top -= frame->top;
    } else {
      // With no holder the coordinates stay page-relative, and "PageC" marks the page area.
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
  // The tags are built only after every row has been posted.
  table->indexes().createTag("Q_No", "Q_No");
  table->indexes().createTag("Page_No", "Page_No");
  table->close();
}

}  // namespace delivery
