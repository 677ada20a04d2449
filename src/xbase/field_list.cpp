/*
 * Parses a text list of new fields into FieldDefs. Each entry is "name, type, width, decimals"
 * ended by ";", with one trailing ")" allowed. normaliseNewFields then checks and completes the
 * definitions: it upper-cases names, refuses malformed or repeated ones, forces the width of
 * fixed-size types and assigns offsets in order. Any fault throws InvalidArgument naming the
 * field.
 */
#include "xbase/field_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include <fmt/format.h>

#include "adt_format.h"
#include "xbase/error.h"

namespace xbase {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

[[noreturn]] void bad(std::string_view field, const std::string& why) {
  throw Error(ErrorKind::InvalidArgument, fmt::format("field list: field \"{}\": {}", field, why));
}

int parseNumber(std::string_view text, std::string_view field, const char* what) {
  text = trimmed(text);
  int value = 0;
  // from_chars takes a leading '-' but no '+', and the blanks were trimmed first; "10x" fails
  // because end stops before the end of the text.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
    bad(field, fmt::format("{} \"{}\" is not a whole number", what, text));
  }
  return value;
}

std::vector<std::string_view> splitFields(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto semi = text.find(';', start);
    if (semi == std::string_view::npos) {
      // Text after the last ";" must be blank, so every entry needs its terminator: "A,C,1,0" on
      // its own is refused.
      if (!trimmed(text.substr(start)).empty()) bad(trimmed(text.substr(start)), "not ended by \";\"");
      break;
    }
    parts.push_back(text.substr(start, semi - start));
    start = semi + 1;
  }
  return parts;
}

}  // namespace

std::vector<FieldDef> parseFieldList(std::string_view text) {
  std::vector<FieldDef> fields;
  for (std::string_view entry : splitFields(text)) {
    entry = trimmed(entry);
    // Two semicolons in a row, as in "A,C,1,0;;", give an empty entry, and that entry is refused.
    if (entry.empty()) bad(entry, "empty entry");
    // One trailing ")" is dropped before splitting, so "A,C,10,0)" still yields four parts.
    if (entry.back() == ')') entry = trimmed(entry.substr(0, entry.size() - 1));
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t comma; (comma = entry.find(',', start)) != std::string_view::npos; start = comma + 1) {
      parts.push_back(trimmed(entry.substr(start, comma - start)));
    }
    parts.push_back(trimmed(entry.substr(start)));
    if (parts.size() != 4) bad(entry, "expected name, type, width and decimals");
    FieldDef field;
    field.name = std::string(parts[0]);
    if (parts[1].size() != 1) bad(parts[0], fmt::format("type \"{}\" is not one letter", parts[1]));
    // The letter is upper-cased here because the switch in normaliseNewFields matches upper-case
    // letters only.
    field.type = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[1][0])));
    field.length = parseNumber(parts[2], parts[0], "width");
    field.decimals = parseNumber(parts[3], parts[0], "decimals");
    fields.push_back(std::move(field));
  }
  if (fields.empty()) throw Error(ErrorKind::InvalidArgument, "field list: no fields");
  return normaliseNewFields(std::move(fields));
}

std::vector<FieldDef> normaliseNewFields(std::vector<FieldDef> fields) {
  if (fields.empty()) throw Error(ErrorKind::InvalidArgument, "field list: no fields");
  std::set<std::string> seen;
  // The first field starts at 1, leaving byte 0 ahead of it, and each later field starts where the
  // previous one ended: C 10 at 1, then N 5 at 11.
  int offset = 1;
  for (auto& f : fields) {
    if (f.name.empty() || f.name.size() > adt::kMaxNameLength) {
      bad(f.name, fmt::format("a name has 1 to {} characters", adt::kMaxNameLength));
    }
    if (!std::isalpha(static_cast<unsigned char>(f.name[0]))) bad(f.name, "a name begins with a letter");
    for (char& c : f.name) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') bad(f.name, "a name has letters, digits and _ only");
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Names are compared after upper-casing, so "Name" and "NAME" count as the same name.
    if (!seen.insert(f.name).second) bad(f.name, "named twice");
    f.flags = 0;
    switch (f.type) {
      case 'C':
        if (f.length < 1 || f.length > 254) bad(f.name, "width of C is 1 to 254");
        f.decimals = 0;
        break;
      case 'N':
      case 'F':
        if (f.length < 1 || f.length > 20) bad(f.name, "width of N is 1 to 20");
        // Decimals need room for the point and a digit before it, so width 5 allows at most 3
        // decimals.
        if (f.decimals < 0 || (f.decimals > 0 && f.decimals > f.length - 2)) bad(f.name, "too many decimals for the width");
        break;
      case 'D': f.length = 8, f.decimals = 0; break;
      case 'L': f.length = 1, f.decimals = 0; break;
      case 'M': f.length = 10, f.decimals = 0; break;
      case 'B':
      case 'W':
        // B is created as W, and both become 10-byte fields with flags 0x04.
        f.type = 'W';
        f.length = 10, f.decimals = 0, f.flags = 0x04;
        break;
      case 'G':
      case 'P': f.length = 10, f.decimals = 0, f.flags = 0x04; break;
      default: bad(f.name, fmt::format("type {} cannot be created", f.type));
    }
    f.offset = offset;
    offset += f.length;
  }
  // offset now equals 1 plus the sum of all widths, which is the whole record length checked
  // against the limit.
  if (offset > 65535) throw Error(ErrorKind::InvalidArgument, "field list: record longer than 65535 bytes");
  return fields;
}

}  // namespace xbase
