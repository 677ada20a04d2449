/*
 * Parses CSV text in one pass. quoted marks being inside quotes, fieldStarted marks a row that has
 * begun, and endRow closes both the field and the row.
 */
#include "csv_reader.h"

#include "xbase/error.h"

namespace xbase::tool {

std::vector<std::vector<std::string>> parseCsv(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  bool fieldStarted = false;
  std::size_t i = 0;
  const auto endRow = [&] {
    row.push_back(std::move(field));
    field.clear();
    rows.push_back(std::move(row));
    row.clear();
    fieldStarted = false;
  };
  while (i < text.size()) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field.push_back('"');
          i += 2;
          continue;
        }
        quoted = false;
      } else {
        field.push_back(c);
      }
      ++i;
      continue;
    }
    // A quote opens quoting only at the start of a field. Elsewhere it is kept as text, so a"b
    // stays a"b.
    if (c == '"' && field.empty()) {
      quoted = true;
      fieldStarted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      fieldStarted = true;
    } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      if (c == '\r') ++i;
      endRow();
    } else {
      field.push_back(c);
      fieldStarted = true;
    }
    ++i;
  }
  if (quoted) throw Error(ErrorKind::InvalidArgument, "CSV: a quoted field is not closed");
  // A last row with no line break is kept. Text that ends in a line break adds no empty row.
  if (fieldStarted || !row.empty()) endRow();
  return rows;
}

}  // namespace xbase::tool
