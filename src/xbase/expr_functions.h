#pragma once
// The functions an expression may call, each checking its arguments' number
// and types when the call is compiled.

#include <cstddef>
#include <string_view>
#include <vector>

#include "expr_node.h"

namespace xbase::expr {

struct FunctionEntry {
  const char* name;
  std::size_t minArgs;
  std::size_t maxArgs;
  // Throws CompileFault (at `position`, the function's name) on a wrong argument.
  NodePtr (*build)(std::vector<NodePtr>& args, std::size_t position);
};

// `name` upper-case; an abbreviation of four letters or more finds the function
// it begins (SUBS is SUBSTR). Nothing when no function has that name.
const FunctionEntry* findFunction(std::string_view name);

}  // namespace xbase::expr
