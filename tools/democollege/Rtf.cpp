/*
 * Builds an RTF document with a centred bold heading at 16 point (\fs32, in half-points) and then
 * each paragraph at 12 point. Every paragraph is followed by an empty one.
 */
#include "democollege/Rtf.h"

namespace democollege {
namespace {

// Braces and backslashes escaped, characters above ASCII as \'hh of Latin-1.
QByteArray escaped(const QString& text) {
  QByteArray out;
  for (const QChar c : text) {
    const ushort code = c.unicode();
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code < 0x80) {
      out += static_cast<char>(code);
    } else {
      // Latin-1 characters become two hex digits, so é (0xE9) gives \'e9. Anything beyond Latin-1
      // is written as the hex code of '?'.
      out += QByteArray("\\'") + QByteArray::number(code < 0x100 ? code : '?', 16).rightJustified(2, '0');
    }
  }
  return out;
}

}  // namespace

QByteArray RichText(const QString& heading, const QStringList& paragraphs) {
  QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n";
  rtf += "\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs32 " + escaped(heading) + "\\b0\\par\r\n\\pard\\fs24\\par\r\n";
  for (const QString& paragraph : paragraphs) rtf += escaped(paragraph) + "\\par\r\n\\par\r\n";
  rtf += "}\r\n";
  return rtf;
}

}  // namespace democollege
