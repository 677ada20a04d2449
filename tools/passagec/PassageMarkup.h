#pragma once
// The body text of a passage element as the source file writes it, turned
// into the RTF the content table holds: one paragraph per body line, an empty
// line an empty paragraph, and the inline marks [b]...[/b], [i]...[/i],
// [u]...[/u] and [center] at the start of a line. Arial 10 point.

#include <QByteArray>
#include <QStringList>

namespace passagec {

// Throws PassageSourceError (PassageSource.h) naming the line of an unclosed
// or unknown mark; firstLine: the source line of the first body line.
QByteArray MarkupToRtf(const QStringList& lines, int firstLine);
// The same text as HTML, for laying it out to measure its height. REQUIRES:
// the marks were checked by MarkupToRtf.
QString MarkupToHtml(const QStringList& lines);

}  // namespace passagec
