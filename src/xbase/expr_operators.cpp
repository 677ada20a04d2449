/*
 * Turns an operator and its already-typed operands into a node that evaluates it, choosing the
 * node class from the operand types. The choice is made once, at compile time, so each evaluation
 * just calls the one accessor of the result type. makeBinary dispatches by operator family and
 * sends arithmetic operators to makeArithmetic, which also picks text joining and date arithmetic.
 * Every combination not listed ends in clash, which throws a CompileFault at the operator's
 * position. Each node owns its operands through NodePtr and passes their raw pointers to the Node
 * base constructor.
 */
#include "expr_operators.h"

#include <fmt/format.h>

#include <cmath>

#include "expr_text_rules.h"

namespace xbase::expr {

namespace {

class Concat final : public Node {
 public:
  // The base is built before the members, so left.get() and right.get() are read while the
  // parameters still own the operands. The width is the sum because the result holds both texts in
  // full, e.g. widths 10 and 5 give 15.
  Concat(NodePtr left, NodePtr right)
      : Node(ValueType::Character, {left.get(), right.get()}), left_(std::move(left)), right_(std::move(right)) {
    width = left_->width + right_->width;
  }
  void appendText(const RecordContext& record, std::string& out) const override {
    left_->appendText(record, out);
    right_->appendText(record, out);
  }

 private:
  NodePtr left_, right_;
};

// xBase "-" on text: the left side's trailing blanks go to the end of the result.
class BlankMovingConcat final : public Node {
 public:
  BlankMovingConcat(NodePtr left, NodePtr right)
      : Node(ValueType::Character, {left.get(), right.get()}), left_(std::move(left)), right_(std::move(right)) {
    width = left_->width + right_->width;
  }
  void appendText(const RecordContext& record, std::string& out) const override {
    left_->appendText(record, out);
    // Trailing blanks are cut from the end of the text and counted, then re-added after the right
    // text, so "AB  " - "CD" gives "ABCD  ". When the text is all blanks, find_last_not_of gives
    // npos, kept becomes 0 and every blank moves.
    const std::size_t kept = out.find_last_not_of(' ') + 1;  // npos + 1 == 0
    const std::size_t blanks = out.size() - kept;
    out.resize(kept);
    right_->appendText(record, out);
    out.append(blanks, ' ');
  }

 private:
  NodePtr left_, right_;
};

class Arithmetic final : public Node {
 public:
  Arithmetic(BinaryOp op, NodePtr left, NodePtr right)
      : Node(ValueType::Numeric, {left.get(), right.get()}), op_(op), left_(std::move(left)), right_(std::move(right)) {}
  // Both operands are evaluated before the operator is chosen. Divide is the default branch, and a
  // zero divisor gives 0 rather than an infinity or NaN.
  double number(const RecordContext& record) const override {
    const double a = left_->number(record);
    const double b = right_->number(record);
    switch (op_) {
      case BinaryOp::Add:
        return a + b;
      case BinaryOp::Subtract:
        return a - b;
      case BinaryOp::Multiply:
        return a * b;
      default:
        return b == 0 ? 0.0 : a / b;
    }
  }

 private:
  BinaryOp op_;
  NodePtr left_, right_;
};

// Built once, on first call, and used by DateShift as the bounds of the calendar.
const Date& firstDay() {
  static const Date day = Date::fromYmd(1, 1, 1);
  return day;
}

const Date& lastDay() {
  static const Date day = Date::fromYmd(9999, 12, 31);
  return day;
}

// date + days, days + date, date - days.
class DateShift final : public Node {
 public:
  DateShift(NodePtr dateSide, NodePtr days, bool subtract)
      : Node(ValueType::Date, {dateSide.get(), days.get()}),
        date_(std::move(dateSide)),
        days_(std::move(days)),
        subtract_(subtract) {}
  Date date(const RecordContext& record) const override {
    const Date base = date_->date(record);
    // An empty date stays empty whatever the shift.
    if (base.empty()) return base;
    // The day count is truncated toward zero, so 2.9 adds 2 days and -2.9 subtracts 2. The sum is
    // kept in a double so an out-of-range count can be tested before it is narrowed, and the
    // negated range test that follows also turns a NaN count into the empty date.
    const double days = std::trunc(days_->number(record));
    const double julian = static_cast<double>(base.julian) + (subtract_ ? -days : days);
    // Beyond the calendar (years 1 to 9999) there is no date to give.
    if (!(julian >= firstDay().julian && julian <= lastDay().julian)) return Date{};
    return Date{static_cast<std::int32_t>(julian)};
  }

 private:
  NodePtr date_, days_;
  bool subtract_;
};

class DateDifference final : public Node {
 public:
  DateDifference(NodePtr left, NodePtr right)
      : Node(ValueType::Numeric, {left.get(), right.get()}), left_(std::move(left)), right_(std::move(right)) {}
  double number(const RecordContext& record) const override {
    // The result is the difference of the two julian values, so a later date minus an earlier one
    // is positive.
    return static_cast<double>(left_->date(record).julian) - static_cast<double>(right_->date(record).julian);
  }

 private:
  NodePtr left_, right_;
};

// Maps a three-way order (-1, 0, 1) to the truth of a relational operator. GreaterEqual is the
// default branch. Equal and ExactEqual read the same here because the difference between them is
// made when the order is computed.
bool holds(BinaryOp op, int order) {
  switch (op) {
    case BinaryOp::Equal:
    case BinaryOp::ExactEqual:
      return order == 0;
    case BinaryOp::NotEqual:
      return order != 0;
    case BinaryOp::Less:
      return order < 0;
    case BinaryOp::Greater:
      return order > 0;
    case BinaryOp::LessEqual:
      return order <= 0;
    default:
      return order >= 0;
  }
}

template <class T>
int threeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

class Comparison final : public Node {
 public:
  Comparison(BinaryOp op, NodePtr left, NodePtr right)
      : Node(ValueType::Logical, {left.get(), right.get()}), op_(op), left_(std::move(left)), right_(std::move(right)) {}
  bool logical(const RecordContext& record) const override { return holds(op_, order(record)); }

 private:
  // Dispatches on the left type only, which is enough because makeBinary refuses comparisons whose
  // sides differ in type. Character sides are rendered into strings first. == needs byte-for-byte
  // equality, while the other operators use compareText, under which "ABC" = "AB" holds but "AB" =
  // "ABC" does not.
  int order(const RecordContext& record) const {
    switch (left_->type()) {
      case ValueType::Character: {
        std::string a, b;
        left_->appendText(record, a);
        right_->appendText(record, b);
        if (op_ == BinaryOp::ExactEqual) return a == b ? 0 : 1;
        return compareText(a, b);
      }
      case ValueType::Numeric:
        return threeWay(left_->number(record), right_->number(record));
      case ValueType::Date:
        return threeWay(left_->date(record), right_->date(record));
      // false orders before true.
      case ValueType::Logical:
        return threeWay(left_->logical(record), right_->logical(record));
    }
    return 0;
  }

  BinaryOp op_;
  NodePtr left_, right_;
};

// a $ b: a occurs in b. An empty a occurs nowhere (as AT("", b) is 0), so a
// blank, trimmed input does not match every record.
class Contains final : public Node {
 public:
  Contains(NodePtr needle, NodePtr haystack)
      : Node(ValueType::Logical, {needle.get(), haystack.get()}),
        needle_(std::move(needle)),
        haystack_(std::move(haystack)) {}
  bool logical(const RecordContext& record) const override {
    std::string needle, haystack;
    needle_->appendText(record, needle);
    haystack_->appendText(record, haystack);
    return !needle.empty() && haystack.find(needle) != std::string::npos;
  }

 private:
  NodePtr needle_, haystack_;
};

class Junction final : public Node {
 public:
  Junction(bool isAnd, NodePtr left, NodePtr right)
      : Node(ValueType::Logical, {left.get(), right.get()}), isAnd_(isAnd), left_(std::move(left)), right_(std::move(right)) {}
  // Short-circuits: .AND. returns a false left side and .OR. a true one without evaluating the
  // right side.
  bool logical(const RecordContext& record) const override {
    const bool first = left_->logical(record);
    if (first != isAnd_) return first;
    return right_->logical(record);
  }

 private:
  bool isAnd_;
  NodePtr left_, right_;
};

class Negation final : public Node {
 public:
  explicit Negation(NodePtr operand) : Node(ValueType::Logical, {operand.get()}), operand_(std::move(operand)) {}
  bool logical(const RecordContext& record) const override { return !operand_->logical(record); }

 private:
  NodePtr operand_;
};

class Minus final : public Node {
 public:
  explicit Minus(NodePtr operand) : Node(ValueType::Numeric, {operand.get()}), operand_(std::move(operand)) {}
  double number(const RecordContext& record) const override { return -operand_->number(record); }

 private:
  NodePtr operand_;
};

// Never returns; the message names the operator symbol and both operand types.
[[noreturn]] void clash(BinaryOp op, const Node& left, const Node& right, std::size_t position) {
  throw CompileFault{position, fmt::format("operator {} cannot combine {} and {} values", binaryOpName(op),
                                           typeName(left.type()), typeName(right.type()))};
}

// Numeric with numeric covers all four operators; only + and - accept other types. They allow text
// with text, date plus days in either order (the date side is always passed first to DateShift),
// date minus days, and date minus date. Anything else, such as a date times a number or days minus
// a date, reaches clash.
NodePtr makeArithmetic(BinaryOp op, NodePtr left, NodePtr right, std::size_t position) {
  const ValueType a = left->type();
  const ValueType b = right->type();
  using enum ValueType;
  if (a == Numeric && b == Numeric) return std::make_unique<Arithmetic>(op, std::move(left), std::move(right));
  if (op == BinaryOp::Add) {
    if (a == Character && b == Character) return std::make_unique<Concat>(std::move(left), std::move(right));
    if (a == Date && b == Numeric) return std::make_unique<DateShift>(std::move(left), std::move(right), false);
    if (a == Numeric && b == Date) return std::make_unique<DateShift>(std::move(right), std::move(left), false);
  }
  if (op == BinaryOp::Subtract) {
    if (a == Character && b == Character) return std::make_unique<BlankMovingConcat>(std::move(left), std::move(right));
    if (a == Date && b == Numeric) return std::make_unique<DateShift>(std::move(left), std::move(right), true);
    if (a == Date && b == Date) return std::make_unique<DateDifference>(std::move(left), std::move(right));
  }
  clash(op, *left, *right, position);
}

}  // namespace

// Gives the operator's source symbol for error messages; "?" comes only for a value outside the
// enumeration.
const char* binaryOpName(BinaryOp op) {
  switch (op) {
    case BinaryOp::Add:
      return "+";
    case BinaryOp::Subtract:
      return "-";
    case BinaryOp::Multiply:
      return "*";
    case BinaryOp::Divide:
      return "/";
    case BinaryOp::Equal:
      return "=";
    case BinaryOp::ExactEqual:
      return "==";
    case BinaryOp::NotEqual:
      return "<>";
    case BinaryOp::Less:
      return "<";
    case BinaryOp::Greater:
      return ">";
    case BinaryOp::LessEqual:
      return "<=";
    case BinaryOp::GreaterEqual:
      return ">=";
    case BinaryOp::Contains:
      return "$";
    case BinaryOp::And:
      return ".AND.";
    case BinaryOp::Or:
      return ".OR.";
  }
  return "?";
}

// Relational operators fall to the default branch and need both sides of the same type. $ needs
// two character values, and .AND./.OR. need two logical ones.
NodePtr makeBinary(BinaryOp op, NodePtr left, NodePtr right, std::size_t position) {
  switch (op) {
    case BinaryOp::Add:
    case BinaryOp::Subtract:
    case BinaryOp::Multiply:
    case BinaryOp::Divide:
      return makeArithmetic(op, std::move(left), std::move(right), position);
    case BinaryOp::Contains:
      if (left->type() != ValueType::Character || right->type() != ValueType::Character) {
        clash(op, *left, *right, position);
      }
      return std::make_unique<Contains>(std::move(left), std::move(right));
    case BinaryOp::And:
    case BinaryOp::Or:
      if (left->type() != ValueType::Logical || right->type() != ValueType::Logical) clash(op, *left, *right, position);
      return std::make_unique<Junction>(op == BinaryOp::And, std::move(left), std::move(right));
    default:
      if (left->type() != right->type()) clash(op, *left, *right, position);
      return std::make_unique<Comparison>(op, std::move(left), std::move(right));
  }
}

NodePtr makeNot(NodePtr operand, std::size_t position) {
  if (operand->type() != ValueType::Logical) {
    throw CompileFault{position, fmt::format(".NOT. needs a logical value, not a {} one", typeName(operand->type()))};
  }
  return std::make_unique<Negation>(std::move(operand));
}

// Unary minus needs a numeric operand; unary plus is checked by the parser and builds no node.
NodePtr makeNegate(NodePtr operand, std::size_t position) {
  if (operand->type() != ValueType::Numeric) {
    throw CompileFault{position, fmt::format("a sign needs a numeric value, not a {} one", typeName(operand->type()))};
  }
  return std::make_unique<Minus>(std::move(operand));
}

}  // namespace xbase::expr
