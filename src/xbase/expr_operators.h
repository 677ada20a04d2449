#pragma once
// Builds operator nodes, checking operand types. Type clashes are CompileFaults
// at the operator's position.

#include <cstddef>

#include "expr_node.h"

namespace xbase::expr {

enum class BinaryOp {
  Add,
  Subtract,
  Multiply,
  Divide,
  Equal,
  ExactEqual,
  NotEqual,
  Less,
  Greater,
  LessEqual,
  GreaterEqual,
  Contains,
  And,
  Or,
};

const char* binaryOpName(BinaryOp op);

NodePtr makeBinary(BinaryOp op, NodePtr left, NodePtr right, std::size_t position);
NodePtr makeNot(NodePtr operand, std::size_t position);
NodePtr makeNegate(NodePtr operand, std::size_t position);

}  // namespace xbase::expr
