/*
 * Turns RTF bytes into tokens one at a time. next() looks at the current byte and returns a group
 * bracket, hands anything after a backslash to readControl, or hands a plain run to readText,
 * skipping CR, LF and NUL between tokens. The only state is the read position m_pos into a source
 * held by reference, so that array must outlive the lexer. A \binN word makes readControl return
 * the next N raw bytes as one Binary token, so braces or backslashes inside them are never lexed.
 */
#include "widgets/RtfLexer.h"

#include <algorithm>
#include <limits>

namespace widgets {

namespace {

// Control words are at most 32 letters and their numbers fit in 16 bits in
// RTF as written; longer runs are malformed and read only as far as this.
constexpr int kMaxWordLength = 32;
// Ten digits stay below 10^10, well inside qint64, so the clamp to int below sees the true
// accumulated value before narrowing.
constexpr int kMaxDigits = 10;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

RtfToken RtfLexer::next() {
  while (!atEnd()) {
    const char c = peek();
    if (c == '{') {
      ++m_pos;
      return RtfToken(RtfToken::Kind::GroupStart);
    }
    if (c == '}') {
      ++m_pos;
      return RtfToken(RtfToken::Kind::GroupEnd);
    }
    if (c == '\\') {
      ++m_pos;
      if (atEnd()) break;
      return readControl();
    }
    if (c == '\r' || c == '\n' || c == '\0') {
      ++m_pos;
      continue;
    }
    return readText();
  }
  return RtfToken(RtfToken::Kind::End);
}

RtfToken RtfLexer::readControl() {
  RtfToken token;
  const char first = peek();
  if (!isLetter(first)) {
    ++m_pos;
    if (first == '\'') {
      // A hex escape needs two hex digits; a truncated or bad one is dropped.
      token.kind = RtfToken::Kind::HexByte;
      int value = 0;
      int digits = 0;
      while (digits < 2 && !atEnd() && hexValue(peek()) >= 0) {
        value = value * 16 + hexValue(peek());
        ++m_pos;
        ++digits;
      }
      // The digits read so far are consumed and lost, and lexing resumes after them: for "\'4z"
      // the '4' is dropped and the next token is the text "z".
      if (digits < 2) return next();
      token.parameter = value;
      return token;
    }
    token.kind = RtfToken::Kind::ControlSymbol;
    token.word = QByteArray(1, first);
    return token;
  }

  token.kind = RtfToken::Kind::ControlWord;
  while (!atEnd() && isLetter(peek())) {
    if (token.word.size() < kMaxWordLength) token.word.append(peek());
    ++m_pos;
  }
  bool negative = false;
  // A minus sign counts only when a digit follows it: in "\li-x" the word has no parameter and
  // "-x" comes back on the next call as text.
  if (!atEnd() && peek() == '-' && m_pos + 1 < m_source.size() && isDigit(m_source.at(m_pos + 1))) {
    negative = true;
    ++m_pos;
  }
  qint64 number = 0;
  int digits = 0;
  while (!atEnd() && isDigit(peek())) {
    // Digits past the tenth are still consumed but no longer accumulated: eleven 9s give
    // 9999999999, which the clamp turns into 2147483647.
    if (digits < kMaxDigits) number = number * 10 + (peek() - '0');
    ++digits;
    ++m_pos;
  }
  if (digits > 0) {
    token.hasParameter = true;
    if (negative) number = -number;
    number = std::clamp<qint64>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    token.parameter = static_cast<int>(number);
  }
  // One space delimits the word and belongs to it.
  if (!atEnd() && peek() == ' ') ++m_pos;

  if (token.word == "bin" && token.hasParameter && token.parameter > 0) {
    // The length is cut to what remains, so a \bin near the end yields a shorter Binary token and
    // then End.
    const qsizetype length = std::min<qsizetype>(token.parameter, m_source.size() - m_pos);
    RtfToken binary(RtfToken::Kind::Binary);
    binary.bytes = m_source.mid(m_pos, length);
    m_pos += length;
    return binary;
  }
  return token;
}

RtfToken RtfLexer::readText() {
  RtfToken token(RtfToken::Kind::Text);
  const qsizetype start = m_pos;
  while (!atEnd()) {
    const char c = peek();
    if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == '\0') break;
    ++m_pos;
  }
  token.bytes = m_source.mid(start, m_pos - start);
  return token;
}

}  // namespace widgets
