#pragma once
// Splits an expression text into tokens. Aliases are dropped here
// ("STUDMAST->SSN" and "STUDMAST.SSN" give the name SSN).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.h"

namespace xbase::expr {

enum class TokenKind {
  Name,       // a field or function name, or a bare AND / OR / NOT (upper-cased in `text`)
  Number,
  String,     // `text` holds the contents without delimiters
  DateValue,
  LogicalValue,
  Plus,
  Minus,
  Star,
  Slash,
  Equal,       // =
  ExactEqual,  // ==
  NotEqual,    // <> # !=
  Less,
  Greater,
  LessEqual,
  GreaterEqual,
  Contains,  // $
  And,       // .AND.
  Or,        // .OR.
  Not,       // .NOT. !
  LeftParen,
  RightParen,
  Comma,
  End,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::size_t begin = 0;  // offsets in the text, [begin, end)
  std::size_t end = 0;
  std::string text;
  double number = 0;
  Date date;
  bool logical = false;
  // The token's spelling in the canonical form of the expression.
  std::string canonical;
};

// Throws CompileFault on a character that starts no token, an unterminated
// string or an invalid date literal. The last token is End.
std::vector<Token> tokenize(std::string_view text);

}  // namespace xbase::expr
