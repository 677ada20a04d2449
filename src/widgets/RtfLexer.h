#pragma once
// Splits RTF source into its tokens. Never fails: whatever the bytes, the lexer
// ends with an End token, and every byte is either part of a token or skipped
// (line ends, which RTF ignores, and a lone backslash at the end).

#include <QByteArray>
#include <cstdint>

namespace widgets {

struct RtfToken {
  enum class Kind {
    GroupStart,     // {
    GroupEnd,       // }
    ControlWord,    // \name with an optional signed number
    ControlSymbol,  // \ and one non-letter, e.g. \~ \{ \*
    HexByte,        // \'hh: a byte in the document's code page
    Text,           // a run of plain bytes
    Binary,         // the bytes that \binN announces
    End,
  };

  explicit RtfToken(Kind tokenKind = Kind::End) : kind(tokenKind) {}

  Kind kind;
  QByteArray word;   // ControlWord: its name; ControlSymbol: the symbol
  bool hasParameter = false;
  int parameter = 0;  // ControlWord number (clamped to int), HexByte value
  QByteArray bytes;   // Text and Binary
};

class RtfLexer {
 public:
  explicit RtfLexer(const QByteArray& source) : m_source(source) {}

  RtfToken next();

 private:
  RtfToken readControl();
  RtfToken readText();
  bool atEnd() const { return m_pos >= m_source.size(); }
  char peek() const { return m_source.at(m_pos); }

  const QByteArray& m_source;
  qsizetype m_pos = 0;
};

}  // namespace widgets
