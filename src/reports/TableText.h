#pragma once
// A field of the current record as the reports print it: text without the
// blanks around it, numbers as doubles; a field the table lacks reads as
// empty or 0, so that a college's older table leaves a gap, not an error.

#include <QString>

#include "xbase/table.h"

namespace reports {

QString FieldText(const xbase::Table& table, const char* field);
double FieldNumber(const xbase::Table& table, const char* field);

// Blanks on the right removed, those on the left kept (letter text lines).
QString FieldLine(const xbase::Table& table, const char* field);

}  // namespace reports
