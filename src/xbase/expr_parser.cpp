/*
 * Recursive-descent parser that turns the token list into a typed node tree, with one method per
 * precedence level: .OR. (loosest), then .AND., .NOT., relations, sums, products and signs, down
 * to primaries. Each binary level parses its left operand, then loops over its operators. Each
 * node it builds comes from the operator factories and passes through finish, which records the
 * node's token range, enforces the tree-depth limit and folds constant subtrees. The Parser keeps
 * the token vector, a cursor into it, the recursion count used by Nesting, and the last equality
 * built, which run reports as the root equality when that equality is the whole tree. Errors throw
 * a CompileFault at a token's source position.
 */
#include "expr_parser.h"

#include <fmt/format.h>

#include "expr_functions.h"
#include "expr_operators.h"

namespace xbase::expr {

namespace {

// Parsing and evaluation recurse; these keep a damaged or hostile text from
// exhausting the stack. Real keys and filters stay far below both.
constexpr int kMaxNesting = 200;
// Nesting caps the live recursion of the parse methods. The tree-depth cap catches deep trees that
// the left-associative loops build without recursing, such as a long chain of fields joined by +.
constexpr int kMaxTreeDepth = 1000;

class Parser {
 public:
  Parser(std::string_view text, const FieldResolver& fields) : tokens_(tokenize(text)), fields_(fields) {}

  // An empty text is refused before parsing. After the tree is built, the cursor must sit on End,
  // and a stray ")" gets its own message. The tokens are moved out last, after every step that
  // reads them.
  Parsed run() {
    if (current().kind == TokenKind::End) fail(current(), "the expression is empty");
    Parsed parsed;
    parsed.root = parseOr();
    if (current().kind == TokenKind::RightParen) fail(current(), "\")\" without its \"(\"");
    if (current().kind != TokenKind::End) fail(current(), "unexpected text after the expression");
    // The equality is reported only when the node last recorded is the root itself, so "A = 1
    // .AND. B" reports none.
    if (lastEquality_ && lastEqualityNode_ == parsed.root.get()) parsed.rootEquality = lastEquality_;
    parsed.tokens = std::move(tokens_);
    return parsed;
  }

 private:
  const Token& current() const { return tokens_[at_]; }
  // One-token lookahead; when the cursor is already on the last token, that token is read again.
  const Token& next() const { return tokens_[std::min(at_ + 1, tokens_.size() - 1)]; }

  [[noreturn]] void fail(const Token& token, std::string reason) const {
    throw CompileFault{token.begin, std::move(reason)};
  }

  // Bare AND / OR / NOT are operators where an operator may stand.
  bool atWord(TokenKind dotted, const char* word) {
    // A bare word matches only as a Name token spelled exactly as given. Its canonical spelling is
    // rewritten to the dotted form, so canonical text spells AND as .AND.
    Token& token = tokens_[at_];
    if (token.kind == dotted) return true;
    if (token.kind != TokenKind::Name || token.text != word) return false;
    token.canonical = fmt::format(".{}.", word);
    return true;
  }

  // Counts one level of parser recursion for as long as it lives.
  class Nesting {
   public:
    // Throws once the count passes kMaxNesting; the destructor undoes the increment when the guard
    // leaves scope.
    explicit Nesting(Parser& parser) : parser_(parser) {
      if (++parser_.nesting_ > kMaxNesting) parser_.fail(parser_.current(), "the expression is nested too deeply");
    }
    ~Nesting() { --parser_.nesting_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    Parser& parser_;
  };

  // The range ends at the cursor, one past the node's last token. Folding runs after the range is
  // set, so a folded literal keeps it.
  NodePtr finish(NodePtr node, std::size_t firstToken) const {
    if (node->depth() > kMaxTreeDepth) fail(tokens_[firstToken], "the expression is nested too deeply");
    node->firstToken = firstToken;
    node->endToken = at_;
    return foldConstant(std::move(node));
  }

  // Among the binary levels, only this one holds a Nesting guard. Parentheses and call arguments
  // re-enter here, so each level of them is counted.
  NodePtr parseOr() {
    const Nesting nesting(*this);
    const std::size_t first = at_;
    NodePtr left = parseAnd();
    while (atWord(TokenKind::Or, "OR")) {
      const std::size_t position = current().begin;
      ++at_;
      NodePtr right = parseAnd();
      left = finish(makeBinary(BinaryOp::Or, std::move(left), std::move(right), position), first);
    }
    return left;
  }

  NodePtr parseAnd() {
    const std::size_t first = at_;
    NodePtr left = parseNot();
    while (atWord(TokenKind::And, "AND")) {
      const std::size_t position = current().begin;
      ++at_;
      NodePtr right = parseNot();
      left = finish(makeBinary(BinaryOp::And, std::move(left), std::move(right), position), first);
    }
    return left;
  }

  // A chain of NOTs recurses without passing through parseOr, so it takes its own guard. .NOT.
  // binds looser than relations, so NOT A = B negates the comparison.
  NodePtr parseNot() {
    const std::size_t first = at_;
    if (!atWord(TokenKind::Not, "NOT")) return parseRelation();
    const std::size_t position = current().begin;
    ++at_;
    const Nesting nesting(*this);
    NodePtr operand = parseNot();
    return finish(makeNot(std::move(operand), position), first);
  }

  static std::optional<BinaryOp> relation(TokenKind kind) {
    switch (kind) {
      case TokenKind::Equal:
        return BinaryOp::Equal;
      case TokenKind::ExactEqual:
        return BinaryOp::ExactEqual;
      case TokenKind::NotEqual:
        return BinaryOp::NotEqual;
      case TokenKind::Less:
        return BinaryOp::Less;
      case TokenKind::Greater:
        return BinaryOp::Greater;
      case TokenKind::LessEqual:
        return BinaryOp::LessEqual;
      case TokenKind::GreaterEqual:
        return BinaryOp::GreaterEqual;
      case TokenKind::Contains:
        return BinaryOp::Contains;
      default:
        return std::nullopt;
    }
  }

  NodePtr parseRelation() {
    const std::size_t first = at_;
    NodePtr left = parseSum();
    // Relations loop left-associatively, so A = B = C compares the logical result of A = B with C,
    // which makeBinary accepts only when C is logical.
    while (const auto op = relation(current().kind)) {
      const std::size_t position = current().begin;
      ++at_;
      NodePtr right = parseSum();
      // The operand pointers are taken before the operands are moved into the comparison, and they
      // stay valid as its children. An equality that folds into a literal is not recorded.
      const Node* leftSide = left.get();
      const Node* rightSide = right.get();
      left = finish(makeBinary(*op, std::move(left), std::move(right), position), first);
      if ((*op == BinaryOp::Equal || *op == BinaryOp::ExactEqual) && !left->isLiteral()) {
        lastEquality_ = Parsed::Equality{leftSide, rightSide, *op == BinaryOp::ExactEqual};
        lastEqualityNode_ = left.get();
      }
    }
    return left;
  }

  NodePtr parseSum() {
    const std::size_t first = at_;
    NodePtr left = parseProduct();
    while (current().kind == TokenKind::Plus || current().kind == TokenKind::Minus) {
      const BinaryOp op = current().kind == TokenKind::Plus ? BinaryOp::Add : BinaryOp::Subtract;
      const std::size_t position = current().begin;
      ++at_;
      NodePtr right = parseProduct();
      left = finish(makeBinary(op, std::move(left), std::move(right), position), first);
    }
    return left;
  }

  NodePtr parseProduct() {
    const std::size_t first = at_;
    NodePtr left = parseSign();
    while (current().kind == TokenKind::Star || current().kind == TokenKind::Slash) {
      const BinaryOp op = current().kind == TokenKind::Star ? BinaryOp::Multiply : BinaryOp::Divide;
      const std::size_t position = current().begin;
      ++at_;
      NodePtr right = parseSign();
      left = finish(makeBinary(op, std::move(left), std::move(right), position), first);
    }
    return left;
  }

  NodePtr parseSign() {
    const TokenKind kind = current().kind;
    if (kind != TokenKind::Plus && kind != TokenKind::Minus) return parsePrimary();
    const std::size_t first = at_;
    const std::size_t position = current().begin;
    ++at_;
    const Nesting nesting(*this);
    NodePtr operand = parseSign();
    // A sign applies to a following sign or primary, so -A * B is (-A) * B. Unary plus only checks
    // that the operand is numeric and returns it unchanged, without finish, so no node covers the
    // plus.
    if (kind == TokenKind::Minus) return finish(makeNegate(std::move(operand), position), first);
    if (operand->type() != ValueType::Numeric) fail(tokens_[first], "a sign needs a numeric value");
    return operand;
  }

  NodePtr parsePrimary() {
    const std::size_t first = at_;
    const Token& token = current();
    switch (token.kind) {
      case TokenKind::Number:
        ++at_;
        return finish(std::make_unique<Literal>(token.number), first);
      case TokenKind::String:
        ++at_;
        return finish(std::make_unique<Literal>(token.text), first);
      case TokenKind::DateValue:
        ++at_;
        return finish(std::make_unique<Literal>(token.date), first);
      case TokenKind::LogicalValue:
        ++at_;
        return finish(std::make_unique<Literal>(token.logical), first);
      // The inner node is returned without finish, so its token range excludes the parentheses,
      // though an enclosing operator's range still covers them. An unclosed "(" is reported at the
      // opening token.
      case TokenKind::LeftParen: {
        ++at_;
        NodePtr inner = parseOr();
        expectClosing(tokens_[first]);
        return inner;
      }
      case TokenKind::Name:
        // A name followed by "(" is a call; any other name is a field.
        return next().kind == TokenKind::LeftParen ? parseCall() : parseField();
      case TokenKind::End:
        fail(token, "the expression ends where a value is expected");
      default:
        fail(token, fmt::format("\"{}\" where a value is expected", token.canonical));
    }
  }

  void expectClosing(const Token& opening) {
    if (current().kind != TokenKind::RightParen) {
      if (current().kind == TokenKind::End) fail(opening, "\"(\" without its \")\"");
      fail(current(), "expected \")\"");
    }
    ++at_;
  }

  NodePtr parseField() {
    const std::size_t first = at_;
    const Token& token = current();
    // Fields are resolved through the FieldResolver at compile time, so an unknown field is a
    // compile error rather than an evaluation one.
    const std::optional<FieldInfo> field = fields_.findField(token.text);
    if (!field) fail(token, fmt::format("unknown field {}", token.text));
    ++at_;
    return finish(std::make_unique<FieldRef>(*field), first);
  }

  NodePtr parseCall() {
    const std::size_t first = at_;
    Token& nameToken = tokens_[at_];
    // The function's own spelling replaces the name token's canonical text. The cursor then skips
    // the name and "(". An empty argument list is accepted here and judged by the count check
    // below.
    const FunctionEntry* entry = findFunction(nameToken.text);
    if (!entry) fail(nameToken, fmt::format("unknown function {}", nameToken.text));
    nameToken.canonical = entry->name;
    const std::size_t position = nameToken.begin;
    const Token& opening = tokens_[at_ + 1];
    at_ += 2;
    std::vector<NodePtr> args;
    if (current().kind != TokenKind::RightParen) {
      args.push_back(parseOr());
      while (current().kind == TokenKind::Comma) {
        ++at_;
        args.push_back(parseOr());
      }
    }
    expectClosing(opening);
    // The count is checked after the closing parenthesis, and the error points at the function
    // name. For example, minArgs 1, maxArgs 3 and four arguments give "... takes 1 to 3
    // argument(s), not 4".
    if (args.size() < entry->minArgs || args.size() > entry->maxArgs) {
      const std::string count = entry->minArgs == entry->maxArgs
                                    ? fmt::format("{}", entry->minArgs)
                                    : fmt::format("{} to {}", entry->minArgs, entry->maxArgs);
      throw CompileFault{position, fmt::format("{} takes {} argument(s), not {}", entry->name, count, args.size())};
    }
    return finish(entry->build(args, position), first);
  }

  std::vector<Token> tokens_;
  const FieldResolver& fields_;
  std::size_t at_ = 0;
  int nesting_ = 0;
  std::optional<Parsed::Equality> lastEquality_;
  const Node* lastEqualityNode_ = nullptr;
};

}  // namespace

// Each call builds a fresh Parser, so no parse state carries over between compilations.
Parsed parse(std::string_view text, const FieldResolver& fields) { return Parser(text, fields).run(); }

}  // namespace xbase::expr
