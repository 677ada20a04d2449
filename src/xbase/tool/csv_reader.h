#pragma once
// CSV as spreadsheets write it: fields separated by commas, quoted with double
// quotes when they hold commas, quotes or line breaks ("" inside quotes is one
// quote), rows ended by LF or CR LF.

#include <string>
#include <string_view>
#include <vector>

namespace xbase::tool {

// Throws Error(InvalidArgument) for an unterminated quoted field.
std::vector<std::vector<std::string>> parseCsv(std::string_view text);

}  // namespace xbase::tool
