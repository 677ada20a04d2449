/*
 * Builds fixed-width report lines: printf formatting into a QString, centring, and numeric format
 * strings.
 */
#include "reports/ReportLines.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace reports {

QString FormatLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first vsnprintf uses up a copy of the list to measure the text; the original list then
  // formats into a buffer one byte longer, for the terminator.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::vector<char> buffer(static_cast<std::size_t>(std::max(length, 0)) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  return QString::fromLatin1(buffer.data(), length);
}

QString Centred(const QString& text) {
  // A 20-character text gets (88 - 20) / 2 = 34 blanks; a text of 88 characters or more gets none.
  const qsizetype pad = (88 - text.size()) / 2;
  return QString(std::max<qsizetype>(pad, 0), QLatin1Char(' ')) + text;
}

// Decimals outside 0 to 3 are clamped, so 5 gives "%4.3f".
std::string ValueFormat(int decimals) { return "%4." + std::to_string(std::clamp(decimals, 0, 3)) + "f"; }

std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace reports
