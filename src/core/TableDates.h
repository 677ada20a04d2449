#pragma once
// Dates between the tables and the station: a table's date field as a
// calendar date or as the "mm/dd/yyyy" text the screens and reports show.

#include <QDate>
#include <QString>

#include "xbase/table.h"

namespace core {

// An invalid date gives a blank field, and a blank field an invalid date.
xbase::Date ToXbaseDate(const QDate& date);
QDate FromXbaseDate(const xbase::Date& date);

// The field's date as "mm/dd/yyyy"; empty for a blank field.
QString TableDateText(const xbase::Table& table, const char* field);

}  // namespace core
