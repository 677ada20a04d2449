/*
 * Builds the expression nodes for the built-in functions. Each builder checks its arguments'
 * types, and any argument that must be constant, when the call is compiled, throwing CompileFault
 * at the function name's position; it then moves the argument nodes into a node that owns them.
 * Character nodes share one output string: each notes a mark (the string's size before its
 * argument appends) and edits only the segment after it, so nested calls work in a single buffer.
 * The Node base is built first from the children's raw pointers, before the members take
 * ownership, which lets it derive reads-record and depth. findFunction looks calls up in the
 * table.
 */
#include "expr_functions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "expr_text_rules.h"

namespace xbase::expr {

namespace {

// The start of the segment a node appended to `out`.
using Mark = std::size_t;

// Case mapping keeps the length, so the width is the argument's. The cast to unsigned char keeps
// toupper and tolower defined for bytes above 127.
class CaseMap final : public Node {
 public:
  CaseMap(NodePtr arg, bool toUpper) : Node(ValueType::Character, {arg.get()}), arg_(std::move(arg)), toUpper_(toUpper) {
    width = arg_->width;
  }
  void appendText(const RecordContext& record, std::string& out) const override {
    const Mark mark = out.size();
    arg_->appendText(record, out);
    // Only bytes from the mark on are mapped, so text an enclosing node appended earlier is left
    // as it was.
    for (auto it = out.begin() + static_cast<std::ptrdiff_t>(mark); it != out.end(); ++it) {
      const auto c = static_cast<unsigned char>(*it);
      *it = static_cast<char>(toUpper_ ? std::toupper(c) : std::tolower(c));
    }
  }

 private:
  NodePtr arg_;
  bool toUpper_;
};

class Dtos final : public Node {
 public:
  // DTOS text is always eight characters, so the width is fixed rather than taken from the
  // argument.
  explicit Dtos(NodePtr arg) : Node(ValueType::Character, {arg.get()}), arg_(std::move(arg)) { width = 8; }
  void appendText(const RecordContext& record, std::string& out) const override { appendDtos(out, arg_->date(record)); }

 private:
  NodePtr arg_;
};

class Ctod final : public Node {
 public:
  explicit Ctod(NodePtr arg) : Node(ValueType::Date, {arg.get()}), arg_(std::move(arg)) {}
  // The argument's text is gathered into a fresh string, not the caller's buffer, and read by
  // parseCtod.
  Date date(const RecordContext& record) const override {
    std::string text;
    arg_->appendText(record, text);
    return parseCtod(text);
  }

 private:
  NodePtr arg_;
};

class Str final : public Node {
 public:
  // The width here is the output length chosen by buildStr; appendStr formats the number to that
  // length with places_ decimals.
  Str(NodePtr arg, int length, int places)
      : Node(ValueType::Character, {arg.get()}), arg_(std::move(arg)), places_(places) {
    width = length;
  }
  void appendText(const RecordContext& record, std::string& out) const override {
    appendStr(out, arg_->number(record), width, places_);
  }

 private:
  NodePtr arg_;
  int places_;
};

class Val final : public Node {
 public:
  explicit Val(NodePtr arg) : Node(ValueType::Numeric, {arg.get()}), arg_(std::move(arg)) {}
  double number(const RecordContext& record) const override {
    std::string text;
    arg_->appendText(record, text);
    return parseVal(text);
  }

 private:
  NodePtr arg_;
};

// Clamps to plus or minus one billion before the cast, so a huge count turns into a large int
// rather than overflowing the conversion.
int toCount(double value) { return static_cast<int>(std::clamp(value, -1e9, 1e9)); }

// SUBSTR, LEFT and RIGHT keep a piece of their argument's text.
class Piece final : public Node {
 public:
  enum class Kind { Substr, Left, Right };
  // Without a count, first is listed a second time in place of the null pointer, because the Node
  // constructor dereferences every child; repeating a child changes neither reads-record nor
  // depth.
  Piece(Kind kind, NodePtr text, NodePtr first, NodePtr count, int fixedWidth)
      : Node(ValueType::Character, {text.get(), first.get(), count ? count.get() : first.get()}),
        kind_(kind),
        text_(std::move(text)),
        first_(std::move(first)),
        count_(std::move(count)) {
    width = fixedWidth;
  }
  void appendText(const RecordContext& record, std::string& out) const override {
    const Mark mark = out.size();
    text_->appendText(record, out);
    // The length of the argument's text alone, measured from the mark.
    const auto size = static_cast<long>(out.size() - mark);
    long from = 0;
    long length = 0;
    switch (kind_) {
      case Kind::Left:
        // The count may be negative or larger than the text here; the clamp below the switch
        // bounds it.
        length = toCount(first_->number(record));
        break;
      case Kind::Right:
        // Clamped to 0..size first because from is derived from it: size 5 and RIGHT(x,3) give
        // length 3 and from 2.
        length = std::min<long>(std::max(toCount(first_->number(record)), 0), size);
        from = size - length;
        break;
      case Kind::Substr: {
        // Example with size 5: start -2 gives from 3; start 7 gives from 6, cut to 5 below,
        // leaving an empty result.
        const long start = toCount(first_->number(record));
        // 0 means the first character; a negative start counts from the end.
        from = start > 0 ? start - 1 : (start == 0 ? 0 : std::max(size + start, 0L));
        // With no count, SUBSTR keeps everything from the start, and the clamp below trims it to
        // what remains.
        length = count_ ? toCount(count_->number(record)) : size;
        break;
      }
    }
    from = std::min(from, size);
    // Keeps from + length within the text, so both erase calls stay in range.
    length = std::clamp(length, 0L, size - from);
    // The tail is erased before the head so its offset still refers to the unshifted segment:
    // "HELLO" with from 1 and length 3 becomes "HELL", then "ELL".
    out.erase(mark + static_cast<std::size_t>(from + length));
    out.erase(mark, static_cast<std::size_t>(from));
  }

 private:
  Kind kind_;
  NodePtr text_, first_, count_;
};

class Trim final : public Node {
 public:
  // Only spaces are trimmed, not tabs. The width stays the argument's, an upper bound on the
  // trimmed length.
  Trim(NodePtr arg, bool leading, bool trailing)
      : Node(ValueType::Character, {arg.get()}), arg_(std::move(arg)), leading_(leading), trailing_(trailing) {
    width = arg_->width;
  }
  void appendText(const RecordContext& record, std::string& out) const override {
    const Mark mark = out.size();
    arg_->appendText(record, out);
    // Trailing spaces go first; an all-blank segment then reaches the mark and the leading pass
    // has nothing left to remove.
    if (trailing_) {
      std::size_t end = out.size();
      while (end > mark && out[end - 1] == ' ') --end;
      out.resize(end);
    }
    if (leading_) {
      std::size_t begin = mark;
      while (begin < out.size() && out[begin] == ' ') ++begin;
      out.erase(mark, begin - mark);
    }
  }

 private:
  NodePtr arg_;
  bool leading_, trailing_;
};

class Descend final : public Node {
 public:
  // A date becomes a number (its negated day number), so the node's type is Numeric for date
  // arguments; every other type keeps its own.
  explicit Descend(NodePtr arg)
      : Node(arg->type() == ValueType::Date ? ValueType::Numeric : arg->type(), {arg.get()}), arg_(std::move(arg)) {
    // Only character results have a width; numeric ones get 0.
    width = arg_->type() == ValueType::Character ? arg_->width : 0;
  }
  void appendText(const RecordContext& record, std::string& out) const override {
    const Mark mark = out.size();
    arg_->appendText(record, out);
    // descendBytes rewrites just the bytes this node appended.
    descendBytes(out.data() + mark, out.data() + out.size());
  }
  double number(const RecordContext& record) const override {
    if (arg_->type() == ValueType::Date) return -static_cast<double>(arg_->date(record).julian);
    return -arg_->number(record);
  }
  bool logical(const RecordContext& record) const override { return !arg_->logical(record); }

 private:
  NodePtr arg_;
};

class Deleted final : public Node {
 public:
  // Marking the node as reading the record keeps foldConstant from evaluating it against no
  // record; the same holds for Recno.
  Deleted() : Node(ValueType::Logical, {}) { markReadsRecord(); }
  bool logical(const RecordContext& record) const override { return record.deleted(); }
};

class Recno final : public Node {
 public:
  Recno() : Node(ValueType::Numeric, {}) { markReadsRecord(); }
  double number(const RecordContext& record) const override { return record.recordNumber(); }
};

class Iif final : public Node {
 public:
  // buildIif has already checked that both alternatives share one type, so whenTrue's type stands
  // for both.
  Iif(NodePtr condition, NodePtr whenTrue, NodePtr whenFalse)
      : Node(whenTrue->type(), {condition.get(), whenTrue.get(), whenFalse.get()}),
        condition_(std::move(condition)),
        whenTrue_(std::move(whenTrue)),
        whenFalse_(std::move(whenFalse)) {
    // The wider alternative bounds the width whichever branch is taken.
    width = std::max(whenTrue_->width, whenFalse_->width);
  }
  void appendText(const RecordContext& record, std::string& out) const override { pick(record).appendText(record, out); }
  double number(const RecordContext& record) const override { return pick(record).number(record); }
  Date date(const RecordContext& record) const override { return pick(record).date(record); }
  bool logical(const RecordContext& record) const override { return pick(record).logical(record); }

 private:
  const Node& pick(const RecordContext& record) const {
    // Only the chosen alternative is evaluated; the other is never read for this record.
    return condition_->logical(record) ? *whenTrue_ : *whenFalse_;
  }
  NodePtr condition_, whenTrue_, whenFalse_;
};

class Empty final : public Node {
 public:
  explicit Empty(NodePtr arg) : Node(ValueType::Logical, {arg.get()}), arg_(std::move(arg)) {}
  // Blank means blank text for characters, zero for numbers, an empty date, or false for logicals.
  bool logical(const RecordContext& record) const override {
    switch (arg_->type()) {
      case ValueType::Character: {
        std::string text;
        arg_->appendText(record, text);
        return isBlankText(text);
      }
      case ValueType::Numeric:
        return arg_->number(record) == 0;
      case ValueType::Date:
        return arg_->date(record).empty();
      case ValueType::Logical:
        return !arg_->logical(record);
    }
    return false;
  }

 private:
  NodePtr arg_;
};

// ---- argument checks ----

void expect(const std::vector<NodePtr>& args, std::size_t i, ValueType type, std::size_t position, const char* function) {
  // Argument numbers in the message count from 1, so args[0] is reported as argument 1.
  if (args[i]->type() != type) {
    throw CompileFault{position, fmt::format("{} argument {} must be {}, not {}", function, i + 1, typeName(type),
                                             typeName(args[i]->type()))};
  }
}

std::optional<int> constantCount(const Node& node) {
  // Only a numeric literal counts as constant; any other node, even a numeric one, gives nothing.
  if (!node.isLiteral() || node.type() != ValueType::Numeric) return std::nullopt;
  return toCount(std::get<double>(static_cast<const Literal&>(node).value()));
}

int constantArgument(const std::vector<NodePtr>& args, std::size_t i, int low, int high, std::size_t position,
                     const char* function) {
  const std::optional<int> value = constantCount(*args[i]);
  if (!value) throw CompileFault{position, fmt::format("{} argument {} must be a constant number", function, i + 1)};
  // Both bounds are inclusive.
  if (*value < low || *value > high) {
    throw CompileFault{position, fmt::format("{} argument {} must lie from {} to {}", function, i + 1, low, high)};
  }
  return *value;
}

// ---- builders ----

NodePtr buildUpper(std::vector<NodePtr>& args, std::size_t position) {
  expect(args, 0, ValueType::Character, position, "UPPER");
  return std::make_unique<CaseMap>(std::move(args[0]), true);
}

NodePtr buildLower(std::vector<NodePtr>& args, std::size_t position) {
  expect(args, 0, ValueType::Character, position, "LOWER");
  return std::make_unique<CaseMap>(std::move(args[0]), false);
}

NodePtr buildDtos(std::vector<NodePtr>& args, std::size_t position) {
  expect(args, 0, ValueType::Date, position, "DTOS");
  return std::make_unique<Dtos>(std::move(args[0]));
}

NodePtr buildCtod(std::vector<NodePtr>& args, std::size_t position) {
  expect(args, 0, ValueType::Character, position, "CTOD");
  return std::make_unique<Ctod>(std::move(args[0]));
}

constexpr int kMaxStrLength = 255;

// Defaults to a length of 10 with no decimals, or to a field's own width and decimals when the
// argument has a width: an 8-wide field with 2 decimals gives 8 and 2.
NodePtr buildStr(std::vector<NodePtr>& args, std::size_t position) {
  expect(args, 0, ValueType::Numeric, position, "STR");
  const Node& number = *args[0];
  // A field keeps its own width and decimals, as the reference indexes show.
  const bool fromField = number.width > 0;
  int length = fromField ? number.width : 10;
  int places = fromField ? number.decimals : 0;
  if (args.size() >= 2) {
    length = constantArgument(args, 1, 1, kMaxStrLength, position, "STR");
    // An explicit length resets places to 0, so STR(f,5) on that field gives five characters with
    // no decimals.
    places = 0;
  }
  // The places may not exceed the length just chosen.
  if (args.size() == 3) places = constantArgument(args, 2, 0, length, position, "STR");
  return std::make_unique<Str>(std::move(args[0]), length, places);
}

NodePtr buildVal(std::vector<NodePtr>& args, std::size_t position) {
  expect(args, 0, ValueType::Character, position, "VAL");
  return std::make_unique<Val>(std::move(args[0]));
}

NodePtr buildSubstr(std::vector<NodePtr>& args, std::size_t position) {
  expect(args, 0, ValueType::Character, position, "SUBSTR");
  expect(args, 1, ValueType::Numeric, position, "SUBSTR");
  if (args.size() == 3) expect(args, 2, ValueType::Numeric, position, "SUBSTR");
  int width = args[0]->width;
  // A constant positive start narrows the width: width 10 with SUBSTR(x,3) gives 8. A start that
  // is not constant, or a start of 0 or below, keeps the full width.
  if (const auto start = constantCount(*args[1]); start && *start > 0) width = std::max(width - *start + 1, 0);
  if (args.size() == 3) {
    // A constant count caps the width but never raises it above what the start left.
    if (const auto count = constantCount(*args[2])) width = std::clamp(*count, 0, width);
  }
  NodePtr count = args.size() == 3 ? std::move(args[2]) : nullptr;
  return std::make_unique<Piece>(Piece::Kind::Substr, std::move(args[0]), std::move(args[1]), std::move(count), width);
}

NodePtr buildEnd(Piece::Kind kind, const char* name, std::vector<NodePtr>& args, std::size_t position) {
  expect(args, 0, ValueType::Character, position, name);
  expect(args, 1, ValueType::Numeric, position, name);
  int width = args[0]->width;
  // LEFT and RIGHT take at most the constant count, clamped to the text's width; a count that is
  // not constant keeps the text's width.
  if (const auto count = constantCount(*args[1])) width = std::clamp(*count, 0, width);
  return std::make_unique<Piece>(kind, std::move(args[0]), std::move(args[1]), nullptr, width);
}

NodePtr buildLeft(std::vector<NodePtr>& args, std::size_t position) {
  return buildEnd(Piece::Kind::Left, "LEFT", args, position);
}

NodePtr buildRight(std::vector<NodePtr>& args, std::size_t position) {
  return buildEnd(Piece::Kind::Right, "RIGHT", args, position);
}

NodePtr buildTrim(const char* name, bool leading, bool trailing, std::vector<NodePtr>& args, std::size_t position) {
  expect(args, 0, ValueType::Character, position, name);
  return std::make_unique<Trim>(std::move(args[0]), leading, trailing);
}

NodePtr buildRtrim(std::vector<NodePtr>& args, std::size_t position) {
  // TRIM and RTRIM share this builder, so errors from either name say TRIM.
  return buildTrim("TRIM", false, true, args, position);
}

NodePtr buildLtrim(std::vector<NodePtr>& args, std::size_t position) {
  return buildTrim("LTRIM", true, false, args, position);
}

NodePtr buildAlltrim(std::vector<NodePtr>& args, std::size_t position) {
  return buildTrim("ALLTRIM", true, true, args, position);
}

// DESCEND checks no type; the Descend node handles each one.
NodePtr buildDescend(std::vector<NodePtr>& args, std::size_t) { return std::make_unique<Descend>(std::move(args[0])); }

NodePtr buildDeleted(std::vector<NodePtr>&, std::size_t) { return std::make_unique<Deleted>(); }

NodePtr buildRecno(std::vector<NodePtr>&, std::size_t) { return std::make_unique<Recno>(); }

NodePtr buildIif(std::vector<NodePtr>& args, std::size_t position) {
  expect(args, 0, ValueType::Logical, position, "IIF");
  // Both alternatives must share one type, because the Iif node takes its type from the true
  // branch.
  if (args[1]->type() != args[2]->type()) {
    throw CompileFault{position, fmt::format("IIF alternatives must have one type, not {} and {}",
                                             typeName(args[1]->type()), typeName(args[2]->type()))};
  }
  return std::make_unique<Iif>(std::move(args[0]), std::move(args[1]), std::move(args[2]));
}

// EMPTY accepts any type; the Empty node switches on it.
NodePtr buildEmpty(std::vector<NodePtr>& args, std::size_t) { return std::make_unique<Empty>(std::move(args[0])); }

// The builders index args without checking its size, so each needs an argument count within its
// entry's minimum and maximum.
constexpr FunctionEntry kFunctions[] = {
    {"UPPER", 1, 1, buildUpper},     {"LOWER", 1, 1, buildLower},     {"DTOS", 1, 1, buildDtos},
    {"CTOD", 1, 1, buildCtod},       {"STR", 1, 3, buildStr},         {"VAL", 1, 1, buildVal},
    {"SUBSTR", 2, 3, buildSubstr},   {"LEFT", 2, 2, buildLeft},       {"RIGHT", 2, 2, buildRight},
    {"TRIM", 1, 1, buildRtrim},      {"RTRIM", 1, 1, buildRtrim},     {"LTRIM", 1, 1, buildLtrim},
    {"ALLTRIM", 1, 1, buildAlltrim}, {"DESCEND", 1, 1, buildDescend}, {"DELETED", 0, 0, buildDeleted},
    {"IIF", 3, 3, buildIif},         {"EMPTY", 1, 1, buildEmpty},     {"RECNO", 0, 0, buildRecno},
};

}  // namespace

// The exact pass runs first so a full name such as TRIM is never taken as the start of a longer
// one; the prefix pass returns the first entry in table order that begins with the name, so DELE
// finds DELETED. A name of fewer than four characters must match exactly.
const FunctionEntry* findFunction(std::string_view name) {
  for (const FunctionEntry& entry : kFunctions) {
    if (name == entry.name) return &entry;
  }
  if (name.size() < 4) return nullptr;
  for (const FunctionEntry& entry : kFunctions) {
    if (std::string_view(entry.name).starts_with(name)) return &entry;
  }
  return nullptr;
}

}  // namespace xbase::expr
