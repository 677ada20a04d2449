/*
 * Wraps a parsed expression behind Expression's Impl, which keeps the source text, the parse
 * result and the canonical text joined from the tokens. compile turns a CompileFault into an Error
 * of kind BadExpression that quotes the text and gives a one-based position. The typed entry
 * points check the root type before calling its accessor. asKeyComparison exposes a root equality
 * between a key and a literal.
 */
#include "xbase/expression.h"

#include <fmt/format.h>

#include "expr_parser.h"
#include "xbase/error.h"

namespace xbase {

namespace {

// Messages quote the expression, but not a damaged one of any length.
std::string shown(std::string_view text) {
  // Longer texts are cut to 240 characters and marked with "...".
  constexpr std::size_t kShownLength = 240;
  if (text.size() <= kShownLength) return std::string(text);
  return std::string(text.substr(0, kShownLength)) + "...";
}

}  // namespace

struct Expression::Impl {
  std::string text;
  std::string canonical;
  expr::Parsed parsed;

  // Joins the canonical spellings of the node's tokens, so A AND B and A .AND. B give the same
  // text.
  std::string canonicalOf(const expr::Node& node) const {
    std::string result;
    for (std::size_t i = node.firstToken; i < node.endToken; ++i) result += parsed.tokens[i].canonical;
    return result;
  }

  std::string textOf(const expr::Node& node) const {
    // Slices the source from the first token's begin to the last token's end, keeping the original
    // spacing; the node's range must hold at least one token.
    const std::size_t begin = parsed.tokens[node.firstToken].begin;
    return text.substr(begin, parsed.tokens[node.endToken - 1].end - begin);
  }

  [[noreturn]] void refuse(const char* reason) const {
    throw Error(ErrorKind::BadExpression, fmt::format("expression \"{}\" {}", shown(text), reason));
  }
};

Expression Expression::compile(std::string_view text, const FieldResolver& fields) {
  auto impl = std::make_unique<Impl>();
  impl->text = std::string(text);
  try {
    impl->parsed = expr::parse(text, fields);
  } catch (const expr::CompileFault& fault) {
    throw Error(ErrorKind::BadExpression,
                fmt::format("bad expression \"{}\": {} at position {}", shown(text), fault.reason, fault.position + 1));
  }
  // Joined only after parsing, since the parser settles the canonical spellings of bare operator
  // words and function names.
  for (const expr::Token& token : impl->parsed.tokens) impl->canonical += token.canonical;
  return Expression(std::move(impl));
}

Value Expression::evaluate(const RecordContext& record) const { return expr::evaluateNode(*impl_->parsed.root, record); }

bool Expression::evaluateLogical(const RecordContext& record) const {
  if (resultType() != ValueType::Logical) impl_->refuse("is not a logical condition");
  return impl_->parsed.root->logical(record);
}

void Expression::appendText(const RecordContext& record, std::string& out) const {
  if (resultType() != ValueType::Character) impl_->refuse("does not give a character value");
  impl_->parsed.root->appendText(record, out);
}

ValueType Expression::resultType() const { return impl_->parsed.root->type(); }

int Expression::resultLength() const {
  const expr::Node& root = *impl_->parsed.root;
  switch (root.type()) {
    case ValueType::Character:
      return root.width;
    case ValueType::Numeric:
      // A computed numeric has no width, so 10 is assumed.
      return root.width > 0 ? root.width : 10;
    case ValueType::Date:
      return 8;
    case ValueType::Logical:
      return 1;
  }
  return 0;
}

const std::string& Expression::text() const { return impl_->text; }

const std::string& Expression::canonicalText() const { return impl_->canonical; }

std::optional<Expression::Comparison> Expression::asKeyComparison() const {
  const auto& equality = impl_->parsed.rootEquality;
  if (!equality) return std::nullopt;
  const expr::Node* key = equality->left;
  const expr::Node* constant = equality->right;
  // A literal left side is swapped to the right only for ==, which is symmetric. Under =, "ABC" =
  // "AB" holds but "AB" = "ABC" does not, so "literal = key" is not turned into a key comparison.
  if (key->isLiteral() && equality->exact) std::swap(key, constant);
  if (key->isLiteral() || !constant->isLiteral()) return std::nullopt;
  return Comparison{impl_->textOf(*key), impl_->canonicalOf(*key),
                    static_cast<const expr::Literal&>(*constant).value(), equality->exact};
}

Expression::Expression(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::~Expression() = default;

}  // namespace xbase
