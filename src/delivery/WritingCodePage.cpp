/*
 * Converts between Qt text and single-byte code page bytes through one shared lookup, byteOf:
 * codePageHolds and codePageText filter text with it, toCodePage encodes with it, and fromCodePage
 * reads the same table in the other direction. Running codePageText before toCodePage means no
 * character reaches the bytes as a question mark.
 */
#include "delivery/WritingCodePage.h"

#include <array>

namespace delivery {
namespace {

// Bytes 0x80-0x9F of Windows-1252; 0 where the code page has no character.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Returns the byte for c, or -1 when there is none. Tab, CR and LF pass. Other C0 controls and DEL
// are refused. 0x20-0x7E and 0xA0-0xFF map to themselves. Anything else is found only by searching
// the table, so QChar(0x0081) matches no entry and gets -1.
int byteOf(QChar c) {
  const char16_t u = c.unicode();
  if (u == u'\n' || u == u'\r' || u == u'\t') return u;
  if (u < 0x20 || u == 0x7F) return -1;
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] != 0 && kHighControls[i] == u) return static_cast<int>(0x80 + i);
  return -1;
}

}  // namespace

bool codePageHolds(QChar c) { return byteOf(c) >= 0; }

QString codePageText(const QString& text, QString* refused) {
  QString kept;
  kept.reserve(text.size());
  for (const QChar c : text) {
    if (codePageHolds(c)) kept.append(c);
    else if (refused && !refused->contains(c)) refused->append(c);
  }
  return kept;
}

QByteArray toCodePage(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const QChar c : text) {
    const int b = byteOf(c);
    bytes.append(b >= 0 ? static_cast<char>(b) : '?');
  }
  return bytes;
}

QString fromCodePage(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (const char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    if (u >= 0x80 && u < 0xA0) {
      const char16_t mapped = kHighControls[u - 0x80];
      // A gap byte becomes its own value, so byte 0x81 reads as U+0081, which codePageHolds then
      // refuses.
      text.append(QChar(mapped != 0 ? mapped : u));
    } else {
      text.append(QChar(u));
    }
  }
  return text;
}

}  // namespace delivery
