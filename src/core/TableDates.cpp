/*
 * Converts dates both ways between xbase fields and QDate, and formats a field for display.
 */
#include "core/TableDates.h"

namespace core {

xbase::Date ToXbaseDate(const QDate& date) {
  return date.isValid() ? xbase::Date::fromYmd(date.year(), date.month(), date.day()) : xbase::Date{};
}

QDate FromXbaseDate(const xbase::Date& date) {
  if (date.empty()) return {};
  int year = 0, month = 0, day = 0;
  date.toYmd(year, month, day);
  // Components that form no calendar date give an invalid QDate, which TableDateText shows as
  // empty.
  return QDate(year, month, day);
}

QString TableDateText(const xbase::Table& table, const char* field) {
  const QDate date = FromXbaseDate(table.getDate(field));
  return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

}  // namespace core
