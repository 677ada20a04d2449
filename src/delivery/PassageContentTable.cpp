/*
 * Reads and writes the rows of the passage content table through the xbase table API.
 * readPassageRows walks the records in record order, skips deleted ones and turns each into a
 * PassageRow; a field the table lacks reads as 0 or empty. appendPassageRows does the reverse with
 * one append and post per row. writePassageTable creates a new table from kPassageFieldList,
 * appends the rows and only then adds the tags.
 */
#include "delivery/PassageContentTable.h"

#include "xbase/field_list.h"
#include "xbase/index_set.h"

namespace delivery {
namespace {

// A table in an older layout may lack a field: it reads as blank.
bool has(const xbase::Table& table, const char* field) { return table.fieldIndex(field).has_value(); }

QString trimmedText(const xbase::Table& table, const char* field) {
  return has(table, field) ? QString::fromLatin1(table.getTrimmed(field)) : QString();
}

// A blank numeric field reads 0, just like a missing one, so a reader cannot tell an absent number
// from a zero.
int number(const xbase::Table& table, const char* field) {
  return !has(table, field) || table.isBlank(field) ? 0 : static_cast<int>(table.getInteger(field));
}

QByteArray memo(const xbase::Table& table, const char* field) {
  if (!has(table, field)) return {};
  const std::string bytes = table.getMemo(field);
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

std::vector<PassageRow> readPassageRows(xbase::Table& table) {
  std::vector<PassageRow> rows;
  // Clearing the order makes first and next walk the physical record order rather than follow an
  // index tag.
  table.setOrder(nullptr);
  // The walk ends when first or next reports no record, or when the table reports end of file.
  for (bool more = table.first(); more && !table.eof(); more = table.next()) {
    if (table.isDeleted()) continue;
    PassageRow row;
    row.page = number(table, "PAGE_NO");
    row.passage = number(table, "PASSAGE");
    const QString parent = trimmedText(table, "PARENT");
    // Only the first character of PARENT counts, upper-cased; a blank field gives a space, the
    // same as PassageRow's default.
    row.parent = parent.isEmpty() ? QChar(u' ') : parent.at(0).toUpper();
    row.question = number(table, "Q_NO");
    row.choice = number(table, "R_NO");
    row.top = number(table, "TOP");
    row.left = number(table, "LEFT");
    row.width = number(table, "WIDTH");
    row.height = number(table, "HEIGHT");
    row.name = trimmedText(table, "NAME").toUpper();
    row.text = memo(table, "TEXTFIELD");
    row.image = memo(table, "IMAGE");
    rows.push_back(std::move(row));
  }
  return rows;
}

void appendPassageRows(xbase::Table& table, const std::vector<PassageRow>& rows) {
  for (const PassageRow& row : rows) {
    table.append();
    table.setInteger("PAGE_NO", row.page);
    table.setInteger("PASSAGE", row.passage);
    table.setString("PARENT", QString(row.parent).toLatin1().toStdString());
    table.setInteger("Q_NO", row.question);
    table.setInteger("R_NO", row.choice);
    table.setInteger("TOP", row.top);
    table.setInteger("LEFT", row.left);
    table.setInteger("WIDTH", row.width);
    table.setInteger("HEIGHT", row.height);
    table.setString("NAME", row.name.toLatin1().toStdString());
    // An empty text or image is not written, so the memo field is left as append created it.
    if (!row.text.isEmpty()) table.setMemo("TEXTFIELD", std::string_view(row.text.constData(), static_cast<std::size_t>(row.text.size())));
    if (!row.image.isEmpty()) table.setMemo("IMAGE", std::string_view(row.image.constData(), static_cast<std::size_t>(row.image.size())));
    table.post();
  }
}

void createPassageTags(xbase::Table& table) {
  table.indexes().createTag("Page_No", "Page_No");
  table.indexes().createTag("Q_No", "Q_No", {"Passage>0", true, false});
  table.indexes().createTag("T_No", "Q_No", {"Passage=0", true, false});
}

void writePassageTable(const QString& hostPath, const std::vector<PassageRow>& rows, const QString& password) {
  xbase::OpenOptions options;
  // createPassageTags below requires exclusive access, which this share mode provides for the new
  // table.
  options.share = xbase::ShareMode::Exclusive;
  options.password = password.toStdString();
  auto table = xbase::Table::create(hostPath.toStdString(), xbase::parseFieldList(kPassageFieldList), options);
  appendPassageRows(*table, rows);
  createPassageTags(*table);
  table->close();
}

}  // namespace delivery
