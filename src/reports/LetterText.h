#pragma once
// The college's letter texts in the period setup folder: a table of lines
// (LINE, TEXT) named after the letter ("letterS", "letter1", "letterc" ...),
// or its variant named after the examinee's SPECIAL1 ("letter12.dbf") when
// SPECIAL1 is not "1" and that table exists. Lines numbered below 20 open the
// letter, the others close it; each part loses its trailing empty lines.

#include <QString>
#include <QStringList>

namespace reports {

struct LetterText {
  bool found = false;  // the table exists
  QString table;       // the table's name as looked for, e.g. "letter12.dbf"
  QStringList opening;
  QStringList closing;
  QStringList all;     // every line in record order
};

// setupFolder: a drive text ending in a backslash.
LetterText ReadLetterText(const QString& setupFolder, const QString& baseName, const QString& variant);

// The lines without their trailing empty ones.
QStringList WithoutTrailingEmptyLines(QStringList lines);

}  // namespace reports
