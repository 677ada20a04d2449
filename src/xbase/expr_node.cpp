/*
 * Provides the Node bookkeeping, literal and field nodes, evaluation by type and constant folding.
 * The Node constructor derives from the children whether a node reads the record (when any child
 * does) and its depth (one more than its deepest child). Each typed accessor throws BadExpression
 * unless a node overrides it, so reading a node as the wrong type fails at once. foldConstant
 * evaluates a subtree that reads no record against NoRecord and replaces it with a Literal that
 * keeps the subtree's token span.
 */
#include "expr_node.h"

#include <algorithm>

#include "xbase/error.h"

namespace xbase::expr {

namespace {

[[noreturn]] void wrongAccessor() {
  throw Error(ErrorKind::BadExpression, "internal: expression node read as the wrong type");
}

// Constant parts are evaluated once at compile time against no record at all.
class NoRecord final : public RecordContext {
 public:
  // Every accessor throws, so a node that reads the record without calling markReadsRecord fails
  // here when folded.
  Value fieldValue(int) const override { wrongAccessor(); }
  bool deleted() const override { wrongAccessor(); }
  std::uint32_t recordNumber() const override { wrongAccessor(); }
};

}  // namespace

Node::Node(ValueType type, std::initializer_list<const Node*> children) : type_(type) {
  for (const Node* child : children) {
    readsRecord_ = readsRecord_ || child->readsRecord();
    depth_ = std::max(depth_, child->depth() + 1);
  }
}

void Node::appendText(const RecordContext&, std::string&) const { wrongAccessor(); }
double Node::number(const RecordContext&) const { wrongAccessor(); }
Date Node::date(const RecordContext&) const { wrongAccessor(); }
bool Node::logical(const RecordContext&) const { wrongAccessor(); }

// Dispatches on the node's declared type; character results are built in a fresh string.
Value evaluateNode(const Node& node, const RecordContext& record) {
  switch (node.type()) {
    case ValueType::Character: {
      std::string text;
      node.appendText(record, text);
      return text;
    }
    case ValueType::Numeric:
      return node.number(record);
    case ValueType::Date:
      return node.date(record);
    case ValueType::Logical:
      return node.logical(record);
  }
  wrongAccessor();
}

Literal::Literal(Value value) : Node(typeOf(value), {}), value_(std::move(value)) {
  // Only character literals get a width, their text's length.
  if (const auto* text = std::get_if<std::string>(&value_)) width = static_cast<int>(text->size());
}

void Literal::appendText(const RecordContext&, std::string& out) const { out += std::get<std::string>(value_); }
double Literal::number(const RecordContext&) const { return std::get<double>(value_); }
Date Literal::date(const RecordContext&) const { return std::get<Date>(value_); }
bool Literal::logical(const RecordContext&) const { return std::get<bool>(value_); }

FieldRef::FieldRef(const FieldInfo& field) : Node(field.type, {}), index_(field.index) {
  markReadsRecord();
  // The field's length and decimals set the node's width and decimals; buildStr reads them for its
  // defaults.
  width = field.length;
  decimals = field.decimals;
}

namespace {

// The resolver promised this type; a record that answers another is the table's fault.
template <class T>
T fieldAs(const RecordContext& record, int index) {
  Value value = record.fieldValue(index);
  // The value is moved out of the variant; any other alternative throws InvalidArgument.
  if (auto* typed = std::get_if<T>(&value)) return std::move(*typed);
  throw Error(ErrorKind::InvalidArgument, "field value of another type than its field description");
}

}  // namespace

void FieldRef::appendText(const RecordContext& record, std::string& out) const {
  out += fieldAs<std::string>(record, index_);
}
double FieldRef::number(const RecordContext& record) const { return fieldAs<double>(record, index_); }
Date FieldRef::date(const RecordContext& record) const { return fieldAs<Date>(record, index_); }
bool FieldRef::logical(const RecordContext& record) const { return fieldAs<bool>(record, index_); }

NodePtr foldConstant(NodePtr node) {
  // Nodes that read the record cannot be folded, and literals are returned as they are, not
  // rebuilt.
  if (node->readsRecord() || node->isLiteral()) return node;
  auto literal = std::make_unique<Literal>(evaluateNode(*node, NoRecord{}));
  // The token span is kept so the folded node still points at the same part of the text.
  literal->firstToken = node->firstToken;
  literal->endToken = node->endToken;
  return literal;
}

const char* typeName(ValueType type) {
  switch (type) {
    case ValueType::Character:
      return "character";
    case ValueType::Numeric:
      return "numeric";
    case ValueType::Date:
      return "date";
    case ValueType::Logical:
      return "logical";
  }
  return "unknown";
}

}  // namespace xbase::expr
