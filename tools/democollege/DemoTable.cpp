/*
 * Creates a table from its layout, appends rows one record at a time, then builds the index tags
 * and closes it. WriteTable runs that whole sequence in one call. Tags are built only in finish,
 * after every row is posted, and finish resets the table pointer, so add must not be called after
 * finish.
 */
#include "democollege/DemoTable.h"

#include <QDir>

#include "xbase/field_list.h"
#include "xbase/index_set.h"

namespace democollege {

DemoTable::DemoTable(const QString& folder, TableLayout layout)
    : m_layout(std::move(layout)), m_path(QDir(folder).filePath(m_layout.fileName)) {
  // The folder is made first so that creating the table inside it does not fail for a missing
  // folder.
  QDir().mkpath(folder);
  xbase::OpenOptions options;
  options.share = xbase::ShareMode::Exclusive;
  options.kind = m_layout.kind;
  options.password = m_layout.password.toStdString();
  m_table = xbase::Table::create(m_path.toStdString(), xbase::parseFieldList(m_layout.fields), options);
}

DemoTable::~DemoTable() {
  // Closes only if finish has not already reset the pointer, so a table dropped before finish (for
  // example by an exception) is still closed.
  if (m_table) m_table->close();
}

DemoTable& DemoTable::add(const Row& row) {
  m_table->append();
  // Values go by position, row[0] into field 0, and so on; fields past the end of a shorter row
  // are left as append made them.
  for (std::size_t i = 0; i < row.size(); ++i) m_table->setValue(static_cast<int>(i), row[i]);
  m_table->post();
  return *this;
}

void DemoTable::finish() {
  // Each tag from the layout is created in the table's index set, with its own unique flag.
  for (const TagSpec& tag : m_layout.tags) m_table->indexes().createTag(tag.name, tag.expression, {"", tag.unique, false});
  m_table->close();
  m_table.reset();
}

void WriteTable(const QString& folder, const TableLayout& layout, const std::vector<Row>& rows) {
  DemoTable table(folder, layout);
  for (const Row& row : rows) table.add(row);
  table.finish();
}

xbase::Value Text(const QString& text) { return text.toLatin1().toStdString(); }
xbase::Value Day(int year, int month, int day) { return xbase::Date::fromYmd(year, month, day); }
xbase::Value Day(const QDate& date) { return Day(date.year(), date.month(), date.day()); }
xbase::Value Number(double value) { return value; }
xbase::Value Flag(bool value) { return value; }

}  // namespace democollege
