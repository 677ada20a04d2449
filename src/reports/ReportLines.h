#pragma once
// The fixed-width line formatting the text reports share: printf-style
// columns ("%6s %-9s %4.1f"), texts never cut, and centring on an 88-column
// line.

#include <QString>
#include <string>

namespace reports {

// printf formatting; text arguments are Latin-1 std::strings or C strings.
QString FormatLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// (88 - length) div 2 blanks before the text.
QString Centred(const QString& text);

// The value format of a number with 0 to 3 decimals: "%4.0f" ... "%4.3f".
std::string ValueFormat(int decimals);

// Latin-1 bytes of a text for FormatLine's %s.
std::string Latin1(const QString& text);

}  // namespace reports
