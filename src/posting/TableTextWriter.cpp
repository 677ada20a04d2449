/*
 * Turns each record of an xbase table into one text line and writes those lines to a host file.
 * FormatRecordLine asks fieldValue for every field in order and joins the results by comma, by bar
 * or with nothing between them. writeText walks the table from first to next, writes each line
 * with CR LF, then writes one byte 26 and flushes. The two public entry points only choose the
 * layout and the quoting. Read errors from the table and short writes both end in a message box
 * and a false answer.
 */
#include "posting/TableTextWriter.h"

#include <QFile>
#include <QStringList>

#include "core/MessageBoxes.h"
#include "core/TextHelpers.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace posting {
namespace {

// Width used when a field reports a length of zero or less, so the fixed layout still pads to a
// set size.
constexpr int kDefaultWidth = 80;

QString fieldValue(const xbase::Table& table, int index, TextLayout layout, bool quoted) {
  const xbase::FieldDef& field = table.field(index);
  const int width = field.length > 0 ? field.length : kDefaultWidth;
  // Latin-1 maps each byte to one character, and the toLatin1 call in writeText maps it back, so
  // single-byte text passes through unchanged.
  const QString value = QString::fromLatin1(table.getString(index).c_str());
  switch (field.kind()) {
    case xbase::FieldKind::Character:
    case xbase::FieldKind::Memo: {
      // Character values lose trailing blanks; memo text is kept as is. In the fixed layout the
      // text is padded or cut to the width: with width 5, "AB" becomes "AB   " and "ABCDEFG"
      // becomes "ABCDE".
      const QString text = field.kind() == xbase::FieldKind::Memo ? value : core::RightTrim(value);
      if (layout == TextLayout::Fixed) return text.leftJustified(width, QLatin1Char(' '), true);
      // The comma layout always quotes text; the bar layout quotes it only when asked to.
      if (layout == TextLayout::Comma || quoted) return QLatin1Char('"') + text + QLatin1Char('"');
      return text;
    }
    case xbase::FieldKind::Date: {
      const QString digits = value.trimmed();
      // Dates take 8 characters in the fixed layout whatever length the field reports.
      return layout == TextLayout::Fixed ? digits.leftJustified(8, QLatin1Char(' '), true) : digits;
    }
    // Always a single T or F, in every layout and without padding to the width.
    case xbase::FieldKind::Logical: return table.getLogical(field.name) ? QStringLiteral("T") : QStringLiteral("F");
    default: {
      const QString number = value.trimmed();
      // Numbers and other kinds are trimmed and, in the fixed layout, padded on the left: width 6
      // turns "12.5" into "  12.5".
      return layout == TextLayout::Fixed ? number.rightJustified(width, QLatin1Char(' '), true) : number;
    }
  }
}

bool writeText(xbase::Table& table, const QString& hostPath, TextLayout layout, bool quoted) {
  // An empty table removes any earlier file and still counts as success, so no stale output is
  // left behind.
  if (table.recordCount() == 0) {
    QFile::remove(hostPath);
    return true;
  }
  QFile file(hostPath);
  // Truncate makes sure that a shorter output leaves no tail of an older file.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    core::MessageBoxes::error(QStringLiteral("Unable to write to text file. \r\n(Message: ") + file.errorString() +
                                 QLatin1Char(')'));
    return false;
  }
  try {
    for (bool more = table.first(); more; more = table.next()) {
      const QByteArray line = FormatRecordLine(table, layout, quoted).toLatin1() + "\r\n";
      // A short write is thrown as runtime_error so it reaches the same "write" message as the
      // other write failures.
      if (file.write(line) != line.size()) throw std::runtime_error(file.errorString().toStdString());
    }
  } catch (const xbase::Error& e) {
    core::MessageBoxes::error(QStringLiteral("Unable to read database file.\r\n(Message: ") + QString::fromStdString(e.what()) +
                                 QLatin1Char(')'));
    return false;
  } catch (const std::runtime_error& e) {
    core::MessageBoxes::error(QStringLiteral("Unable to write to text file. \r\n(Message: ") + QString::fromStdString(e.what()) +
                                 QLatin1Char(')'));
    return false;
  }
  // The byte 26 follows the last CR LF. The flush pushes out buffered data so that a write failure
  // shows up before true is returned.
  if (!file.putChar(char(26)) || !file.flush()) {
    core::MessageBoxes::error(QStringLiteral("Unable to write to text file. \r\n(Message: ") + file.errorString() +
                                 QLatin1Char(')'));
    return false;
  }
  return true;
}

}  // namespace

QString FormatRecordLine(const xbase::Table& table, TextLayout layout, bool quoted) {
  QStringList values;
  for (int i = 0; i < table.fieldCount(); ++i) values << fieldValue(table, i, layout, quoted);
  switch (layout) {
    case TextLayout::Comma: return values.join(QLatin1Char(','));
    case TextLayout::Bar: return values.join(QLatin1Char('|'));
    case TextLayout::Fixed: break;
  }
  // The fixed layout joins with nothing, so the columns abut: with fields of width 5 and 8, the
  // second field starts at the sixth character.
  return values.join(QString());
}

bool WriteTableText(xbase::Table& table, const QString& hostPath, bool delimited) {
  // delimited picks the comma layout with quoting; otherwise the fixed layout is used, where
  // quoting plays no part.
  return writeText(table, hostPath, delimited ? TextLayout::Comma : TextLayout::Fixed, delimited);
}

bool WriteTableBarText(xbase::Table& table, const QString& hostPath, bool quoted) {
  return writeText(table, hostPath, TextLayout::Bar, quoted);
}

}  // namespace posting
