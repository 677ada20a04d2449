/*
 * Reads a field of the table's current record for the reports; when fieldIndex answers zero the
 * field reads as an empty string or 0.0 instead of being read.
 */
#include "reports/TableText.h"

#include "core/TextHelpers.h"

namespace reports {

QString FieldText(const xbase::Table& table, const char* field) {
  return table.fieldIndex(field) ? QString::fromLatin1(table.getTrimmed(field).c_str()) : QString();
}

double FieldNumber(const xbase::Table& table, const char* field) {
  return table.fieldIndex(field) ? table.getDouble(field) : 0.0;
}

QString FieldLine(const xbase::Table& table, const char* field) {
  return table.fieldIndex(field) ? core::RightTrim(QString::fromLatin1(table.getString(field).c_str())) : QString();
}

}  // namespace reports
