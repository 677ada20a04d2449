/*
 * Implements the xBase character rules as free functions on strings, doubles and Dates, with no
 * shared state. appendStr rounds to a scaled integer and places the decimal point within its
 * digits. parseVal and parseCtod scan the text character by character. compareText, descendBytes
 * and isBlankText work on raw bytes.
 */
#include "expr_text_rules.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace xbase::expr {

namespace {

// Exact powers of ten for 0 to 15 decimals; more decimals make appendStr give asterisks.
constexpr int kExactPowers = 16;
constexpr double kPowersOfTen[kExactPowers] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// Integers beyond this lose their last digit in a double.
constexpr double kExactIntegers = 9e15;

}  // namespace

int compareText(std::string_view left, std::string_view right) {
  const std::size_t common = std::min(left.size(), right.size());
  if (common > 0) {
    // memcmp compares as unsigned bytes, and its result is reduced to -1 or 1.
    const int byBytes = std::memcmp(left.data(), right.data(), common);
    if (byBytes != 0) return byBytes < 0 ? -1 : 1;
  }
  return right.size() > left.size() ? -1 : 0;
}

void appendStr(std::string& out, double number, int length, int decimals) {
  const auto width = static_cast<std::size_t>(length);
  // The index is clamped so the table is not read past its end, and the decimals >= kExactPowers
  // test below rejects such a value anyway. A scaled value of 9e15 or more, an infinity or a NaN
  // also gives asterisks.
  const double scale = kPowersOfTen[decimals < kExactPowers ? decimals : kExactPowers - 1];
  const double scaled = std::fabs(number) * scale;
  if (!std::isfinite(number) || decimals >= kExactPowers || scaled >= kExactIntegers) {
    out.append(width, '*');
    return;
  }
  // Binary noise in the last digits must not decide a half: 1.005 is meant as
  // the decimal it was written as and rounds up to 1.01.
  const double whole = std::floor(scaled);
  const double tolerance = std::max(scaled, 1.0) * 4e-15;
  // Example: STR(0.05, 4, 1) scales to 0.5, which rounds up to 1. The digit "1" with one place is
  // laid out as "0.1" and padded to " 0.1".
  const auto rounded = static_cast<std::uint64_t>(scaled - whole >= 0.5 - tolerance ? whole + 1 : whole);

  char digits[32];
  char* end = std::to_chars(digits, digits + sizeof digits, rounded).ptr;
  auto count = static_cast<std::size_t>(end - digits);
  const auto places = static_cast<std::size_t>(decimals);
  const std::size_t integerDigits = count > places ? count - places : 1;
  // A value that rounds to zero gets no minus sign. Example: STR(-1.5, 5, 1) has digits "15", one
  // integer digit and needed 4, so one blank pads it to " -1.5".
  const bool negative = number < 0 && rounded != 0;
  const std::size_t needed = (negative ? 1 : 0) + integerDigits + (places > 0 ? places + 1 : 0);
  if (needed > width) {
    out.append(width, '*');
    return;
  }
  out.append(width - needed, ' ');
  if (negative) out += '-';
  if (count <= places) {
    out += '0';
  } else {
    out.append(digits, count - places);
  }
  if (places > 0) {
    out += '.';
    // With fewer digits than places, the fraction is zero-padded on the left, so 5 with two places
    // gives "0.05".
    if (count < places) out.append(places - count, '0');
    out.append(end - std::min(count, places), end);
  }
}

void appendDtos(std::string& out, const Date& date) {
  if (date.empty()) {
    out.append(8, ' ');
    return;
  }
  int year = 0, month = 0, day = 0;
  date.toYmd(year, month, day);
  const int parts[3] = {year, month, day};
  const int widths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    // Each part is written with a fixed number of digits by division, so year 7 becomes "0007".
    for (int divisor = widths[p] == 4 ? 1000 : 10; divisor > 0; divisor /= 10) {
      out += static_cast<char>('0' + parts[p] / divisor % 10);
    }
  }
}

double parseVal(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  std::string number;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) number += text[pos++];
  bool digits = false;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
  }
  // Example: "  -12.5kg" collects "-12.5". A second point or any other character ends the scan,
  // and text with only a sign or a point gives 0.
  return digits ? std::strtod(number.c_str(), nullptr) : 0.0;
}

Date parseCtod(std::string_view text) {
  int parts[3] = {0, 0, 0};
  int partDigits[3] = {0, 0, 0};
  int part = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (part > 2 || partDigits[part] >= 4) return Date{};
      parts[part] = parts[part] * 10 + (c - '0');
      ++partDigits[part];
    } else if (partDigits[std::min(part, 2)] > 0) {
      ++part;
    }
  }
  if (partDigits[0] == 0 || partDigits[1] == 0 || partDigits[2] == 0) return Date{};
  // Example: "12/31/99" gives parts 12, 31 and 99, so the year is 1999. The month and day are
  // passed to Date::fromYmd unchecked here.
  const int year = partDigits[2] <= 2 ? 1900 + parts[2] : parts[2];
  return Date::fromYmd(year, parts[0], parts[1]);
}

// Byte 0 maps to itself and 1 to 255, reversing the order of the bytes 1 to 255.
void descendBytes(char* begin, char* end) {
  for (char* p = begin; p != end; ++p) {
    *p = static_cast<char>(256 - static_cast<unsigned char>(*p));
  }
}

bool isBlankText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace xbase::expr
