/*
 * Converts an examinee's SSN or ID between the entered text, the dashed form and the eight-digit
 * hexadecimal folder name. Characters are taken by one-based position through SubText, and pieces
 * are padded with PadRight.
 */
#include "core/SsnHelpers.h"

#include "core/ConversionError.h"
#include "core/TextHelpers.h"

namespace core {

QString FormatSsn(const QString& text) {
  return PadRight(SubText(text, 1, 3), 3) + u'-' + PadRight(SubText(text, 4, 2), 2) + u'-' + PadRight(SubText(text, 6, 4), 4);
}

QString StripSsnDashes(const QString& text) { return SubText(text, 1, 3) + SubText(text, 5, 2) + SubText(text, 8, 4); }

QString OpenSessionFolderName(const QString& ssnOrId) {
  QString digits;
  for (const QChar c : ssnOrId) {
    if (c >= u'0' && c <= u'9') digits += c;
  }
  if (digits.isEmpty()) return QStringLiteral("0");
  // Leading zeros may make the text arbitrarily long; only the rest can overflow.
  const QString significant = StripLeading(digits, u'0');
  // Eleven or more significant digits make at least 10000000000, beyond the limit, so they are
  // given the largest value and the next line throws; toULongLong alone would answer 0 on
  // overflow.
  const qulonglong number = significant.size() > 10 ? ~0ULL : significant.toULongLong();
  if (number > 2147483647ULL) throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
  return QStringLiteral("%1").arg(number, 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace core
