#pragma once
// Writes a table as text, one line per record in table order, each ended by
// CR LF and the file closed by one byte 26 (Ctrl-Z): the comma format (text in
// double quotes), the fixed format (each field at its width) and the bar
// format. The college's own programs read these files, so the formats are
// exactly what they expect; a table without records gives no file.

#include <QString>

namespace xbase {
class Table;
}

namespace posting {

enum class TextLayout { Comma, Fixed, Bar };

// Answers false, after the message, when the file cannot be written
// ("Unable to write to text file. ...") or a field cannot be read ("Unable to
// read database file. ..."); a file begun for a table with records stays.
// hostPath: the file's host path. quoted: only for the bar format.
bool WriteTableText(xbase::Table& table, const QString& hostPath, bool delimited);
bool WriteTableBarText(xbase::Table& table, const QString& hostPath, bool quoted);

// One record as the line the writer writes, without the line end.
QString FormatRecordLine(const xbase::Table& table, TextLayout layout, bool quoted);

}  // namespace posting
