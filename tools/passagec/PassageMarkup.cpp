/*
 * Turns passage body lines carrying [b], [i], [u] and a leading [center] into 10-point RTF,
 * requiring every mark to open and close on its own line. It also turns them into HTML for
 * measuring. Both conversions share one mark table, so lines that pass the RTF check also give
 * balanced HTML tags.
 */
#include "passagec/PassageMarkup.h"

#include "passagec/PassageSource.h"

namespace passagec {
namespace {

struct Mark {
  const char* open;
  const char* close;
  const char* rtfOn;
  const char* rtfOff;
};
// Each entry pairs a source mark with its RTF control words. The trailing space ends the control
// word so the text after it is not read as part of it.
constexpr Mark kMarks[] = {{"[b]", "[/b]", "\\b ", "\\b0 "}, {"[i]", "[/i]", "\\i ", "\\i0 "}, {"[u]", "[/u]", "\\ul ", "\\ulnone "}};

QByteArray escaped(QChar c) {
  const ushort code = c.unicode();
  if (c == u'\\' || c == u'{' || c == u'}') return QByteArray("\\") + static_cast<char>(code);
  if (code < 0x80) return QByteArray(1, static_cast<char>(code));
  if (code < 0x100) return QByteArray("\\'") + QByteArray::number(code, 16).rightJustified(2, '0');
  return QByteArray("\\u") + QByteArray::number(static_cast<short>(code)) + "?";
}

}  // namespace

QByteArray MarkupToRtf(const QStringList& lines, int firstLine) {
  QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n\\uc1\\pard\\f0\\fs20 ";
  int lineNumber = firstLine;
  for (const QString& given : lines) {
    QString line = given;
    // Each line opens a fresh paragraph with \pard, which clears any centring left from the line
    // before.
    rtf += "\\pard";
    if (line.startsWith(QLatin1String("[center]"))) {
      rtf += "\\qc";
      // "[center]" is eight characters long and counts only at the very start of a line.
      line = line.mid(8);
    }
    rtf += ' ';
    // Mark state starts over on every line, so a mark cannot run into the next line; this is
    // checked after the loop.
    bool open[3] = {false, false, false};
    for (qsizetype i = 0; i < line.size();) {
      bool matched = false;
      // Each of the three kinds is tried for its opening and its closing mark. Text that starts
      // none of the six marks is copied one escaped character at a time.
      for (int m = 0; m < 3 && !matched; ++m) {
        const QLatin1String opening(kMarks[m].open);
        const QLatin1String closing(kMarks[m].close);
        if (line.mid(i).startsWith(opening)) {
          // Nesting the same mark, as in [b]x[b], is an error, but different marks may overlap.
          if (open[m]) throw PassageSourceError(lineNumber, QStringLiteral("%1 inside %1").arg(opening));
          open[m] = true;
          rtf += kMarks[m].rtfOn;
          i += opening.size();
          matched = true;
        } else if (line.mid(i).startsWith(closing)) {
          if (!open[m]) throw PassageSourceError(lineNumber, QStringLiteral("%1 without %2").arg(closing, opening));
          open[m] = false;
          rtf += kMarks[m].rtfOff;
          i += closing.size();
          matched = true;
        }
      }
      if (matched) continue;
      rtf += escaped(line.at(i));
      ++i;
    }
    for (int m = 0; m < 3; ++m)
      if (open[m]) throw PassageSourceError(lineNumber, QStringLiteral("%1 not closed on its line").arg(QLatin1String(kMarks[m].open)));
    rtf += "\\par\r\n";
    // lineNumber follows the source lines, so each error names the source line of the body line it
    // concerns.
    ++lineNumber;
  }
  rtf += "}\r\n";
  return rtf;
}

QString MarkupToHtml(const QStringList& lines) {
  QString html;
  for (const QString& given : lines) {
    QString line = given;
    const bool centred = line.startsWith(QLatin1String("[center]"));
    if (centred) line = line.mid(8);
    // Escaping comes before the marks are replaced, so the inserted tags stay unescaped; the marks
    // contain no HTML special characters, so escaping leaves them intact.
    line = line.toHtmlEscaped();
    for (const Mark& mark : kMarks) {
      // The tag is the mark's second character: [b] gives b and [u] gives u.
      const QString tag = QString::fromLatin1(mark.open).mid(1, 1);
      line.replace(QLatin1String(mark.open), u'<' + tag + u'>');
      line.replace(QLatin1String(mark.close), QStringLiteral("</") + tag + u'>');
    }
    // An empty line becomes a paragraph holding a non-breaking space, so it still takes up height
    // in the layout.
    html += (centred ? QStringLiteral("<p align=\"center\">") : QStringLiteral("<p>")) + (line.isEmpty() ? QStringLiteral("&nbsp;") : line) + QStringLiteral("</p>");
  }
  return html;
}

}  // namespace passagec
