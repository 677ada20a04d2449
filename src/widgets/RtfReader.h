#pragma once
// Reads the rich text that colleges write into their message, content and
// letter tables (and the RTF files of the setup folder) into a QTextDocument:
// paragraphs, character formats, fonts, colours, alignment, tabs and embedded
// PNG, JPEG and bitmap pictures. What it does not draw (tables, lists,
// metafile pictures, headers) leaves its text, or nothing, but never an error:
// damaged input gives the best text that can be read from it.

#include <QByteArray>
#include <QTextDocument>

namespace widgets {

class RtfReader {
 public:
  // Whether the bytes are RTF (a group opening with \rtf, after blanks).
  static bool isRtf(const QByteArray& source);

  // Replaces the document's contents with what the source shows. Source that
  // is not RTF is shown as plain text (UTF-8 when it is valid UTF-8, otherwise
  // Windows-1252, the code page the memos were written in).
  static void read(const QByteArray& source, QTextDocument& document);
};

}  // namespace widgets
