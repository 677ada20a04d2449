#pragma once
// The compiled form of an expression: a tree of typed nodes. Every node's type
// is fixed when it is built, so a node answers through the one accessor of its
// type and evaluation needs no type checks.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>

#include "expr_fault.h"
#include "xbase/expression.h"

namespace xbase::expr {

class Node {
 public:
  Node(ValueType type, std::initializer_list<const Node*> children);
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  ValueType type() const { return type_; }
  // True when the node reads the record (a field, DELETED(), RECNO()), itself or below.
  bool readsRecord() const { return readsRecord_; }
  // Levels of nodes from here down (1 for a leaf); evaluation recurses this deep.
  int depth() const { return depth_; }
  virtual bool isLiteral() const { return false; }

  // Only the accessor of the node's type is called.
  virtual void appendText(const RecordContext& record, std::string& out) const;
  virtual double number(const RecordContext& record) const;
  virtual Date date(const RecordContext& record) const;
  virtual bool logical(const RecordContext& record) const;

  // Character: the widest result. Numeric: the field's width when the value
  // comes straight from a field (STR uses it), else 0.
  int width = 0;
  int decimals = 0;  // Numeric from a field: its decimals
  // The tokens the node was parsed from, [firstToken, endToken).
  std::size_t firstToken = 0;
  std::size_t endToken = 0;

 protected:
  void markReadsRecord() { readsRecord_ = true; }

 private:
  ValueType type_;
  bool readsRecord_ = false;
  int depth_ = 1;
};

using NodePtr = std::unique_ptr<Node>;

Value evaluateNode(const Node& node, const RecordContext& record);

class Literal final : public Node {
 public:
  explicit Literal(Value value);
  bool isLiteral() const override { return true; }
  const Value& value() const { return value_; }

  void appendText(const RecordContext& record, std::string& out) const override;
  double number(const RecordContext& record) const override;
  Date date(const RecordContext& record) const override;
  bool logical(const RecordContext& record) const override;

 private:
  Value value_;
};

class FieldRef final : public Node {
 public:
  explicit FieldRef(const FieldInfo& field);

  void appendText(const RecordContext& record, std::string& out) const override;
  double number(const RecordContext& record) const override;
  Date date(const RecordContext& record) const override;
  bool logical(const RecordContext& record) const override;

 private:
  int index_;
};

// Replaces a node that does not read the record by the literal of its value,
// keeping its token range.
NodePtr foldConstant(NodePtr node);

const char* typeName(ValueType type);

}  // namespace xbase::expr
