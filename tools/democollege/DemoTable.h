#pragma once
// Writing one table of the demo college: created from a field list in the
// station's field-list form, filled row by row with values in field
// order, given its index tags (in the structural .CDX or .ADI), and, for ADT
// tables, its table password.

#include <QDate>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "xbase/table.h"
#include "xbase/value.h"

namespace democollege {

struct TagSpec {
  const char* name;
  const char* expression;
  bool unique = false;
};

using xbase::TableKind;

struct TableLayout {
  QString fileName;    // with its extension, in the case the file gets
  std::string fields;  // "SSN,C,11,0;LNAME,C,30,0;"
  std::vector<TagSpec> tags = {};
  TableKind kind = TableKind::Cdx;
  QString password = {};  // ADT only: encrypts the table when not empty
};

using Row = std::vector<xbase::Value>;

// A table being written; its rows are posted as they are added and the tags
// built when the table is finished.
class DemoTable {
 public:
  // Creates the table in a host folder, replacing an earlier one.
  DemoTable(const QString& folder, TableLayout layout);
  ~DemoTable();
  DemoTable(const DemoTable&) = delete;
  DemoTable& operator=(const DemoTable&) = delete;

  // Values in field order; fewer values than fields leave the rest blank.
  // Text values go into memo fields as they are (bytes for pictures).
  DemoTable& add(const Row& row);
  // Builds the tags and closes the files.
  void finish();

  xbase::Table& table() { return *m_table; }
  const QString& path() const { return m_path; }

 private:
  TableLayout m_layout;
  QString m_path;
  std::unique_ptr<xbase::Table> m_table;
};

// Creates a table with the given rows and tags in one call.
void WriteTable(const QString& folder, const TableLayout& layout, const std::vector<Row>& rows = {});

// xbase values from Qt ones.
xbase::Value Text(const QString& text);
xbase::Value Day(int year, int month, int day);
xbase::Value Day(const QDate& date);
xbase::Value Number(double value);
xbase::Value Flag(bool value);

}  // namespace democollege
