#pragma once
// The code page of the college's tables (Windows-1252): the essay is stored
// in it byte for byte, as the college's other programs read it. A character
// it cannot hold is refused where it is typed or pasted, so nothing written
// to the table is ever changed or dropped on the way.

#include <QByteArray>
#include <QString>

namespace delivery {

// Whether the code page holds the character (line breaks and tabs included).
bool codePageHolds(QChar c);
// The text with every character the code page cannot hold taken out, and
// those characters in `refused` (in order, each once).
QString codePageText(const QString& text, QString* refused = nullptr);
// REQUIRES: every character held (codePageText). Others become "?".
QByteArray toCodePage(const QString& text);
QString fromCodePage(const QByteArray& bytes);

}  // namespace delivery
