#pragma once
// A compile error before the expression text is attached to it: the lexer,
// the parser and the node builders throw it; Expression::compile turns it into
// an Error(BadExpression) that quotes the text.

#include <cstddef>
#include <string>

namespace xbase::expr {

struct CompileFault {
  std::size_t position;  // 0-based offset in the expression text
  std::string reason;
};

}  // namespace xbase::expr
