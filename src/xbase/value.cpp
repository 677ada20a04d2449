/*
 * Converts dates between calendar year, month and day, the eight-digit YYYYMMDD text, and the
 * Julian day number that a Date holds. Invalid input of any kind yields an empty Date rather than
 * an error, and an empty Date prints as eight spaces.
 */
#include "xbase/value.h"

#include <cstdio>

namespace xbase {

namespace {

// Gregorian calendar <-> Julian day number (Fliegel and Van Flandern).
std::int32_t toJulian(int y, int m, int d) {
  // a is 1 for January and February, so the year is counted from March and the leap day falls at
  // its end; 2000-01-01 gives 2451545.
  const int a = (14 - m) / 12;
  const int yy = y + 4800 - a;
  const int mm = m + 12 * a - 3;
  return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

bool validYmd(int y, int m, int d) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= kDays[m - 1] + ((m == 2 && leap) ? 1 : 0);
}

}  // namespace

Date Date::fromYmd(int year, int month, int day) {
  if (!validYmd(year, month, day)) return Date{};
  return Date{toJulian(year, month, day)};
}

Date Date::fromDtos(const std::string& text) {
  // The text must be exactly eight digits: a sign, a space or another length gives an empty Date,
  // and fromYmd then rejects a month of 13 or a 30th of February.
  if (text.size() != 8) return Date{};
  int parts[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  std::size_t pos = 0;
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < widths[p]; ++i, ++pos) {
      const char c = text[pos];
      if (c < '0' || c > '9') return Date{};
      parts[p] = parts[p] * 10 + (c - '0');
    }
  }
  return fromYmd(parts[0], parts[1], parts[2]);
}

void Date::toYmd(int& year, int& month, int& day) const {
  if (empty()) {
    year = month = day = 0;
    return;
  }
  const int a = julian + 32044;
  const int b = (4 * a + 3) / 146097;
  const int c = a - 146097 * b / 4;
  const int d = (4 * c + 3) / 1461;
  const int e = c - 1461 * d / 4;
  const int m = (5 * e + 2) / 153;
  day = e - (153 * m + 2) / 5 + 1;
  month = m + 3 - 12 * (m / 10);
  year = 100 * b + d - 4800 + m / 10;
}

std::string Date::dtos() const {
  if (empty()) return std::string(8, ' ');
  int y = 0, m = 0, d = 0;
  toYmd(y, m, d);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", y, m, d);
  return buffer;
}

}  // namespace xbase
