#pragma once
// The pictures of an item as the item engine shows them: black text on white,
// drawn offscreen and stored as PNG bytes in the content table's picture
// fields. REQUIRES: a QGuiApplication (fonts).

#include <QByteArray>
#include <QString>

namespace democollege {

// The question: one or more lines ("\n"), left-aligned.
QByteArray QuestionPicture(const QString& text);
// One response: a single line, at least wide enough for the engine's arrow.
QByteArray ResponsePicture(const QString& text);

}  // namespace democollege
