#include "expr_text_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace xbase::expr {

int compareText(std::string_view left, std::string_view right) {
  const std::size_t common = std::min(left.size(), right.size());
  if (common > 0) {
    const int byBytes = std::memcmp(left.data(), right.data(), common);
    if (byBytes != 0) return byBytes < 0 ? -1 : 1;
  }
  return right.size() > left.size() ? -1 : 0;
}

std::string formatStr(double number, int length, int decimals) {
  const std::string overflow(static_cast<std::size_t>(length), '*');
  if (!std::isfinite(number)) return overflow;
  const double scale = std::pow(10.0, decimals);
  // Binary noise below 15 significant digits must not decide a half: 1.005 is
  // meant as the decimal it was written as and rounds up to 1.01.
  const std::string cleaned = fmt::format("{:.15g}", std::fabs(number) * scale);
  const double rounded = std::floor(std::strtod(cleaned.c_str(), nullptr) + 0.5);
  std::string text = fmt::format("{:.{}f}", rounded / scale, decimals);
  if (number < 0 && rounded != 0) text.insert(text.begin(), '-');
  if (text.size() > static_cast<std::size_t>(length)) return overflow;
  text.insert(0, static_cast<std::size_t>(length) - text.size(), ' ');
  return text;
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
  const int year = partDigits[2] <= 2 ? 1900 + parts[2] : parts[2];
  return Date::fromYmd(year, parts[0], parts[1]);
}

void descendBytes(char* begin, char* end) {
  for (char* p = begin; p != end; ++p) {
    *p = static_cast<char>(256 - static_cast<unsigned char>(*p));
  }
}

bool isBlankText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace xbase::expr
