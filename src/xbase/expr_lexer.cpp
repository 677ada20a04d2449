/*
 * Turns expression text into tokens in one left-to-right pass. run skips whitespace, records each
 * token's start, and lets a reader chosen by the first character advance pos_ and fill in the
 * kind, the value and the canonical spelling; a token given no canonical spelling takes its source
 * text. Names absorb alias prefixes joined by "->" or "." and keep only the last segment,
 * upper-cased. Errors throw CompileFault at the token's start or at the offending character, and a
 * final End token sits at the text's end.
 */
#include "expr_lexer.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdlib>

#include "expr_fault.h"
#include "expr_text_rules.h"

namespace xbase::expr {

namespace {

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  std::vector<Token> run() {
    std::vector<Token> tokens;
    for (;;) {
      while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      Token token;
      token.begin = pos_;
      // The End token is empty, with begin and end both at the text's length.
      if (pos_ >= text_.size()) {
        token.kind = TokenKind::End;
        token.end = pos_;
        tokens.push_back(std::move(token));
        return tokens;
      }
      read(token);
      token.end = pos_;
      if (token.canonical.empty()) token.canonical = std::string(text_.substr(token.begin, token.end - token.begin));
      tokens.push_back(std::move(token));
    }
  }

 private:
  // Past the end of the text this returns '\0', so lookahead never reads out of bounds.
  char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

  [[noreturn]] void fail(std::size_t at, std::string reason) const { throw CompileFault{at, std::move(reason)}; }

  void read(Token& token) {
    const char c = peek();
    if (isNameStart(c)) return readName(token);
    // A dot followed by a digit starts a number such as .5; any other dot must begin a dotted
    // word.
    if (isDigit(c) || (c == '.' && isDigit(peek(1)))) return readNumber(token);
    if (c == '.') return readDotted(token);
    if (c == '"' || c == '\'' || c == '[') return readString(token);
    if (c == '{') return readDate(token);
    readOperator(token);
  }

  std::string_view nameAt(std::size_t from) const {
    std::size_t end = from;
    while (end < text_.size() && isNameChar(text_[end])) ++end;
    return text_.substr(from, end - from);
  }

  // ".AND." and the logical literals are dotted words; "A.AND.B" is not the field AND of alias A.
  bool dottedWordAt(std::size_t dot) const {
    // The word must also be followed by a closing dot before it is checked against the seven
    // dotted words.
    if (dot + 1 >= text_.size() || !isNameStart(text_[dot + 1])) return false;
    const std::string_view word = nameAt(dot + 1);
    const std::size_t after = dot + 1 + word.size();
    if (after >= text_.size() || text_[after] != '.') return false;
    const std::string name = upper(word);
    return name == "AND" || name == "OR" || name == "NOT" || name == "T" || name == "F" || name == "Y" || name == "N";
  }

  void readName(Token& token) {
    std::string_view name = nameAt(pos_);
    pos_ += name.size();
    for (;;) {
      // An alias segment joins only when a name starts right after "->" or "."; each pass replaces
      // name, so "STUDMAST->SSN" leaves SSN. The span still covers the alias, but the canonical
      // spelling is the last segment alone.
      if (peek() == '-' && peek(1) == '>' && isNameStart(peek(2))) {
        pos_ += 2;
      } else if (peek() == '.' && isNameStart(peek(1)) && !dottedWordAt(pos_)) {
        pos_ += 1;
      } else {
        break;
      }
      name = nameAt(pos_);
      pos_ += name.size();
    }
    token.kind = TokenKind::Name;
    token.text = upper(name);
    token.canonical = token.text;
  }

  void readNumber(Token& token) {
    const std::size_t start = pos_;
    while (isDigit(peek())) ++pos_;
    // A fraction is read only when a digit follows the dot, so "5.AND." gives the number 5 and
    // then .AND.; signs and exponents are not part of a number.
    if (peek() == '.' && isDigit(peek(1))) {
      ++pos_;
      while (isDigit(peek())) ++pos_;
    }
    token.kind = TokenKind::Number;
    token.number = std::strtod(std::string(text_.substr(start, pos_ - start)).c_str(), nullptr);
  }

  void readDotted(Token& token) {
    const std::size_t start = pos_;
    if (!dottedWordAt(pos_)) fail(start, "expected .AND., .OR., .NOT. or a logical value after \".\"");
    const std::string word = upper(nameAt(pos_ + 1));
    // The two extra characters are the opening and closing dots.
    pos_ += word.size() + 2;
    if (word == "AND") {
      token.kind = TokenKind::And;
    } else if (word == "OR") {
      token.kind = TokenKind::Or;
    } else if (word == "NOT") {
      token.kind = TokenKind::Not;
    } else {
      token.kind = TokenKind::LogicalValue;
      // .Y. and .N. are read as true and false and written canonically as .T. and .F..
      token.logical = word == "T" || word == "Y";
      token.canonical = token.logical ? ".T." : ".F.";
      return;
    }
    token.canonical = "." + word + ".";
  }

  void readString(Token& token) {
    const char open = peek();
    const char close = open == '[' ? ']' : open;
    const std::size_t start = pos_++;
    // No escapes: the first closing delimiter ends the string, and "[" closes only with "]".
    const std::size_t closing = text_.find(close, pos_);
    if (closing == std::string_view::npos) fail(start, "string without its closing delimiter");
    token.kind = TokenKind::String;
    token.text = std::string(text_.substr(pos_, closing - pos_));
    pos_ = closing + 1;
    // The canonical spelling uses double quotes unless the text contains one, then single quotes,
    // then brackets.
    if (token.text.find('"') == std::string::npos) {
      token.canonical = "\"" + token.text + "\"";
    } else if (token.text.find('\'') == std::string::npos) {
      token.canonical = "'" + token.text + "'";
    } else {
      token.canonical = "[" + token.text + "]";
    }
  }

  void readDate(Token& token) {
    const std::size_t start = pos_++;
    const std::size_t closing = text_.find('}', pos_);
    if (closing == std::string_view::npos) fail(start, "date without its closing \"}\"");
    std::string_view body = text_.substr(pos_, closing - pos_);
    pos_ = closing + 1;
    token.kind = TokenKind::DateValue;
    const std::size_t caret = body.find_first_not_of(' ');
    // A caret after any leading spaces selects the ISO form; anything else goes to parseCtod.
    if (caret != std::string_view::npos && body[caret] == '^') {
      token.date = isoDate(body.substr(caret + 1));
      if (token.date.empty()) fail(start, "invalid date; expected {^yyyy-mm-dd}");
    } else {
      token.date = parseCtod(body);
      // An empty date is an error unless the body holds only spaces and separators, as in {} or {
      // /  /  }.
      if (token.date.empty() && !isEmptyDateBody(body)) fail(start, "invalid date; expected {mm/dd/yyyy}");
    }
    int year = 0, month = 0, day = 0;
    token.date.toYmd(year, month, day);
    // Dates are written canonically in ISO form, or as {} when empty.
    token.canonical = token.date.empty() ? "{}" : fmt::format("{{^{:04}-{:02}-{:02}}}", year, month, day);
  }

  static bool isEmptyDateBody(std::string_view body) {
    return body.find_first_not_of(" /.-") == std::string_view::npos;
  }

  // Splits the body into three numbers separated by "-", "/" or "."; a separator counts only after
  // a digit, and spaces are skipped anywhere.
  static Date isoDate(std::string_view body) {
    int parts[3] = {0, 0, 0};
    int part = 0;
    int digits = 0;
    for (const char c : body) {
      if (isDigit(c)) {
        parts[part] = parts[part] * 10 + (c - '0');
        // Rejected at the fifth digit of any part.
        if (++digits > 4) return Date{};
      } else if ((c == '-' || c == '/' || c == '.') && digits > 0 && part < 2) {
        ++part;
        digits = 0;
      } else if (c != ' ') {
        return Date{};
      }
    }
    // Exactly three non-empty parts are required; fromYmd receives them in year, month, day order.
    if (part != 2 || digits == 0) return Date{};
    return Date::fromYmd(parts[0], parts[1], parts[2]);
  }

  void readOperator(Token& token) {
    const char c = peek();
    const char next = peek(1);
    auto take = [&](TokenKind kind, std::size_t length, const char* canonical) {
      token.kind = kind;
      pos_ += length;
      token.canonical = canonical;
    };
    switch (c) {
      case '+': return take(TokenKind::Plus, 1, "+");
      case '-': return take(TokenKind::Minus, 1, "-");
      case '*': return take(TokenKind::Star, 1, "*");
      case '/': return take(TokenKind::Slash, 1, "/");
      case '$': return take(TokenKind::Contains, 1, "$");
      case '(': return take(TokenKind::LeftParen, 1, "(");
      case ')': return take(TokenKind::RightParen, 1, ")");
      case ',': return take(TokenKind::Comma, 1, ",");
      // "#", "!=" and "<>" are all written canonically as "<>", and "!" alone becomes ".NOT.".
      case '#': return take(TokenKind::NotEqual, 1, "<>");
      case '=': return next == '=' ? take(TokenKind::ExactEqual, 2, "==") : take(TokenKind::Equal, 1, "=");
      case '!': return next == '=' ? take(TokenKind::NotEqual, 2, "<>") : take(TokenKind::Not, 1, ".NOT.");
      case '<':
        if (next == '>') return take(TokenKind::NotEqual, 2, "<>");
        if (next == '=') return take(TokenKind::LessEqual, 2, "<=");
        return take(TokenKind::Less, 1, "<");
      case '>':
        if (next == '=') return take(TokenKind::GreaterEqual, 2, ">=");
        return take(TokenKind::Greater, 1, ">");
      default:
        // The offset is the unknown character itself, since nothing was consumed.
        fail(pos_, fmt::format("unexpected character \"{}\"", c));
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<Token> tokenize(std::string_view text) { return Lexer(text).run(); }

}  // namespace xbase::expr
