#pragma once
// Parses tokens into a typed node tree, resolving names against the table's
// fields and folding constant parts.

#include <optional>
#include <string_view>
#include <vector>

#include "expr_lexer.h"
#include "expr_node.h"

namespace xbase::expr {

struct Parsed {
  NodePtr root;
  std::vector<Token> tokens;  // with canonical spellings settled by the parser
  // Set when the whole expression is one `=` or `==` comparison.
  struct Equality {
    const Node* left = nullptr;
    const Node* right = nullptr;
    bool exact = false;
  };
  std::optional<Equality> rootEquality;
};

// Throws CompileFault.
Parsed parse(std::string_view text, const FieldResolver& fields);

}  // namespace xbase::expr
