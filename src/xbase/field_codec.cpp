/*
 * Converts field values between the bytes stored in a record and doubles, strings, logical bytes
 * and dates. Text numbers are written right-aligned to a fixed width and read back either
 * leniently (readNumber) or strictly (parseNumber). The binary Integer, Currency and Double kinds
 * are little-endian and have a matching reader and writer.
 */
#include "field_codec.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "bytes.h"

namespace xbase::codec {

std::optional<std::string> formatNumber(double value, int length, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  std::string text = fmt::format("{:.{}f}", value, decimals);
  // A value that rounds to zero, such as -0.004 with 2 decimals giving "-0.00", drops its minus
  // sign and is stored as "0.00".
  if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
  // 123.456 with 2 decimals gives "123.46", 6 characters. It fits length 6, while length 5 gives
  // nullopt.
  if (static_cast<int>(text.size()) > length) return std::nullopt;
  return std::string(length - text.size(), ' ') + text;
}

double readNumber(std::string_view text) {
  char buffer[64];
  // At most 63 characters are copied so the text can be NUL-terminated for strtod; longer text is
  // cut.
  const std::size_t n = std::min(text.size(), sizeof buffer - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  // The copy is cut at the first character that is not a digit, point, sign or blank, so strtod
  // sees only that prefix: "12.5X" reads as 12.5 and "X1" as 0.
  for (std::size_t i = 0; i < n; ++i) {
    const char c = buffer[i];
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == ' ')) {
      buffer[i] = '\0';  // no exponents, hex or "inf": xBase numbers are plain decimals
      break;
    }
  }
  const double value = std::strtod(buffer, nullptr);
  return std::isfinite(value) ? value : 0.0;
}

std::optional<double> parseNumber(std::string_view text) {
  const std::string t = trim(text);
  if (t.empty()) return std::nullopt;
  // One leading sign, at most one point and at least one digit are allowed, with no inner blanks:
  // "-.5" parses, while "." and "1.2.3" do not.
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return std::strtod(t.c_str(), nullptr);
}

bool readLogical(char c) { return c == 'T' || c == 't' || c == 'Y' || c == 'y'; }

std::optional<char> parseLogical(std::string_view text) {
  const std::string t = trim(text);
  // An empty, all-blank or "?" text stores a blank byte, which readLogical reads as false.
  if (t.empty() || t == "?") return ' ';
  if (t.size() != 1) {
    if (t == ".T." || t == ".t.") return 'T';
    if (t == ".F." || t == ".f.") return 'F';
    return std::nullopt;
  }
  switch (t[0]) {
    case 'T': case 't': case 'Y': case 'y': return 'T';
    case 'F': case 'f': case 'N': case 'n': return 'F';
    default: return std::nullopt;
  }
}

// Only spaces are trimmed, not tabs or other whitespace.
std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string padRight(std::string_view text, std::size_t length) {
  // Longer text is cut to length and shorter text is filled with spaces.
  std::string out(text.substr(0, std::min(text.size(), length)));
  out.resize(length, ' ');
  return out;
}

double readBinaryNumber(FieldKind kind, const std::uint8_t* p) {
  switch (kind) {
    case FieldKind::Integer: return static_cast<std::int32_t>(bytes::getLe32(p));
    // Currency is a signed 64-bit count of ten-thousandths, so a stored 12345 reads as 1.2345.
    case FieldKind::Currency: return static_cast<double>(static_cast<std::int64_t>(bytes::getLe64(p))) / 10000.0;
    case FieldKind::Double: {
      const std::uint64_t bits = bytes::getLe64(p);
      double value = 0;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    default: return 0;
  }
}

void writeBinaryNumber(FieldKind kind, double value, std::uint8_t* p) {
  switch (kind) {
    // nearbyint rounds in the current rounding mode; in the default mode 2.5 becomes 2 and 3.5
    // becomes 4.
    case FieldKind::Integer: bytes::putLe32(p, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::nearbyint(value)))); break;
    case FieldKind::Currency:
      bytes::putLe64(p, static_cast<std::uint64_t>(static_cast<std::int64_t>(std::nearbyint(value * 10000.0))));
      break;
    case FieldKind::Double: {
      std::uint64_t bits = 0;
      std::memcpy(&bits, &value, sizeof bits);
      bytes::putLe64(p, bits);
      break;
    }
    default: break;
  }
}

Date readDateTimeDate(const std::uint8_t* p) {
  // Only the first four little-endian bytes are read into the Date; any later bytes of the field
  // are ignored.
  return Date{static_cast<std::int32_t>(bytes::getLe32(p))};
}

}  // namespace xbase::codec
