#pragma once
// The code page the colleges' RTF pages and plain-text memos are written in.

#include <QByteArray>
#include <QChar>
#include <QString>

namespace widgets {

// The character a Windows-1252 byte stands for; the five bytes the code page
// leaves undefined map to the C1 control of the same value, as Windows does.
QChar windows1252Char(unsigned char byte);

QString decodeWindows1252(const QByteArray& bytes);

}  // namespace widgets
