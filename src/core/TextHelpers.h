#pragma once
// Text padding, trimming and cutting in the manner of the xBase language the
// station's tables come from. A blank is the space character only (tabs and
// other white space are kept); positions are 1-based.

#include <QChar>
#include <QString>

namespace core {

// Leading and trailing blanks removed; blanks only give "".
QString AllTrim(const QString& text);
bool IsEmptyText(const QString& text);
// Exactly width characters: cut to the first width, or blanks put in front.
QString PadLeft(const QString& text, int width);
// Exactly width characters: cut to the first width, or blanks appended.
QString PadRight(const QString& text, int width);
// count copies of the character; "" for count <= 0.
QString Replicate(QChar character, int count);
QString Space(int count);
QString RightTrim(const QString& text);
// Leading blanks removed, then trailing blanks.
QString StripBlanks(const QString& text);
QString StripLeading(const QString& text, QChar character);
QString RemoveChar(const QString& text, QChar character);
// length characters from position from; "" when from is beyond the end; a
// length below 1 means to the end. A from below 1 counts as 1.
QString SubText(const QString& text, int from, int length);
// Deletes deleteCount characters at position (nothing when position is below
// 1 or beyond the end), then inserts insertion there (below 1: in front;
// beyond the end: appended).
QString StuffText(const QString& text, int position, int deleteCount, const QString& insertion);
// The decimal text with "0" in front until it is width long, a minus sign
// included: StrZero(-5, 3) is "0-5".
QString StrZero(long long value, int width);
// Trims and drops inner blanks; a text with any character other than "$",
// 0-9, A-F, a-f gives 0; otherwise it is read as hexadecimal (an optional
// leading "$"). Throws ConversionError when the remaining text is no number
// ("", "$", "1$2") or above 7FFFFFFF.
int HexToInt(const QString& text);

}  // namespace core
