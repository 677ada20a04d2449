/*
 * Provides xBase-style text helpers over QString, built on a few primitives. firstNonBlank and
 * RightTrim do the blank scanning, Replicate builds the runs that Space, PadLeft, PadRight and
 * StrZero use, and StripBlanks joins both scans for AllTrim. The position helpers turn 1-based
 * positions into Qt's 0-based ones.
 */
#include "core/TextHelpers.h"

#include <algorithm>

#include "core/ConversionError.h"

namespace core {
namespace {

constexpr QChar kBlank = u' ';

qsizetype firstNonBlank(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == kBlank) ++i;
  return i;
}

}  // namespace

QString AllTrim(const QString& text) { return StripBlanks(text); }

// True for "" as well, since the scan ends at once at size 0.
bool IsEmptyText(const QString& text) { return firstNonBlank(text) == text.size(); }

QString PadLeft(const QString& text, int width) {
  if (width <= 0) return QString();
  // PadLeft("abc", 5) gives "  abc"; PadLeft("abcdef", 3) keeps the left part, "abc".
  return text.size() >= width ? text.left(width) : Space(width - static_cast<int>(text.size())) + text;
}

QString PadRight(const QString& text, int width) {
  if (width <= 0) return QString();
  return text.size() >= width ? text.left(width) : text + Space(width - static_cast<int>(text.size()));
}

QString Replicate(QChar character, int count) { return count <= 0 ? QString() : QString(count, character); }

QString Space(int count) { return Replicate(kBlank, count); }

QString RightTrim(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == kBlank) --end;
  return text.left(end);
}

QString StripBlanks(const QString& text) { return RightTrim(text.mid(firstNonBlank(text))); }

QString StripLeading(const QString& text, QChar character) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == character) ++i;
  return text.mid(i);
}

QString RemoveChar(const QString& text, QChar character) {
  QString result = text;
  result.remove(character);
  return result;
}

QString SubText(const QString& text, int from, int length) {
  // SubText("abcdef", 3, 2) starts at index 2 and gives "cd"; a from of 0 or below starts at index
  // 0.
  const qsizetype start = from < 1 ? 0 : from - 1;
  if (start >= text.size()) return QString();
  return length < 1 ? text.mid(start) : text.mid(start, length);
}

QString StuffText(const QString& text, int position, int deleteCount, const QString& insertion) {
  QString result = text;
  // StuffText("abcdef", 3, 2, "XY") removes "cd" to give "abef", then inserts at index 2 to give
  // "abXYef". Position 0 clamps to the front; position 10 on "abc" deletes nothing and appends.
  if (position >= 1 && position <= result.size() && deleteCount > 0) result.remove(position - 1, deleteCount);
  const qsizetype at = std::clamp<qsizetype>(position - 1, 0, result.size());
  result.insert(at, insertion);
  return result;
}

QString StrZero(long long value, int width) {
  const QString digits = QString::number(value);
  // A value longer than width is returned whole, never cut.
  return digits.size() >= width ? digits : Replicate(u'0', width - static_cast<int>(digits.size())) + digits;
}

int HexToInt(const QString& text) {
  const QString compact = RemoveChar(AllTrim(text), kBlank);
  for (const QChar c : compact) {
    const char16_t u = c.unicode();
    const bool allowed = u == u'$' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
    // The character check comes before conversion, so "G1" gives 0 without throwing.
    if (!allowed) return 0;
  }
  const QString digits = compact.startsWith(u'$') ? compact.mid(1) : compact;
  bool ok = false;
  const qulonglong value = digits.toULongLong(&ok, 16);
  // The upper limit keeps the cast to int non-negative: "$FF" gives 255, and "80000000" throws.
  if (digits.isEmpty() || digits.contains(u'$') || !ok || value > 0x7FFFFFFFULL)
    throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return static_cast<int>(value);
}

}  // namespace core
