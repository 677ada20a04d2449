#pragma once
// The content table of a passage test: one row per element of one page (a
// passage paragraph, a question stem, an answer choice, a picture, a frame, a
// copy of a toolbar button). The layout, its index tags and the reading and
// writing of rows, shared by the passage screen and the content compiler
// (tools/passagec).

#include <QByteArray>
#include <QString>
#include <vector>

#include "xbase/table.h"

namespace delivery {

// The field list the table is created (and rebuilt) from, as the station's
// table-creation call receives it; the stray ")" are accepted by the parser.
inline constexpr const char* kPassageFieldList =
    "Page_No,  N,  2, 0;Passage,  N,  2, 0);Parent,   C,  1, 0);Q_No,     N,  2, 0);R_No,     N,  2, 0);"
    "Top,      N,  5, 0);Left,     N,  5, 0);Width,    N,  5, 0);Height,   N,  5, 0);Name,     C, 10, 0);"
    "TextField,M, 10, 0);Image,    B, 10, 0);";
inline constexpr int kPassageFieldCount = 12;

struct PassageRow {
  int page = 0;
  int passage = 0;     // passage or section of a question; 0 in the tutorial
  QChar parent = u' '; // "R" right area; "C" on a page's first row: a full-width page
  int question = 0;    // Q_NO
  int choice = 0;      // R_NO, 1-4 for an answer choice
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
  QString name;        // ElementName: its prefix tells the kind
  QByteArray text;     // TEXTFIELD, RTF
  QByteArray image;    // IMAGE, picture bytes (PNG, BMP, JPEG)

  bool operator==(const PassageRow&) const = default;
};

// Every row in record order. Throws xbase::Error.
std::vector<PassageRow> readPassageRows(xbase::Table& table);

// Appends the rows to a table of the passage layout. Throws xbase::Error.
void appendPassageRows(xbase::Table& table, const std::vector<PassageRow>& rows);

// Adds the tags Page_No, Q_No (Passage>0, unique) and T_No (Passage=0,
// unique). REQUIRES: the table is open exclusively.
void createPassageTags(xbase::Table& table);

// Writes a new content table at hostPath (".adt": encrypted with password
// when it is not empty) with the rows and the tags. Throws xbase::Error.
void writePassageTable(const QString& hostPath, const std::vector<PassageRow>& rows, const QString& password);

}  // namespace delivery
