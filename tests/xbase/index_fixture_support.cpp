/*
 * Turns fixture text into Json values and prints index entries in test failures. Parser walks one
 * string with a single position, choosing by the next character among object, array, string,
 * literal and number, and recursing for nested values; parse then allows only whitespace after the
 * value. Strings decode to bytes: each escape and each two-byte UTF-8 sequence yields one byte, so
 * fixture keys compare with index keys byte for byte. The Json accessors throw on a missing
 * member, an index past the end, or a value of another kind.
 */
#include "index_fixture_support.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace xbase {

// gtest calls this to print an IndexEntry. Printable ASCII goes out as is and any other byte as
// two hex digits, so key bytes 'A', 0x01 with record 5 print as {"A\x01", 5}.
void PrintTo(const IndexEntry& entry, std::ostream* out) {
  *out << "{\"";
  for (unsigned char c : entry.key) {
    if (c >= 0x20 && c < 0x7F) {
      *out << static_cast<char>(c);
    } else {
      static const char* digits = "0123456789ABCDEF";
      *out << "\\x" << digits[c >> 4] << digits[c & 15];
    }
  }
  *out << "\", " << entry.recno << "}";
}

}  // namespace xbase

namespace xbase::testing {

namespace {

class Parser {
 public:
  // Holds a reference, so the text must outlive the parser; parseJson keeps its argument alive for
  // the whole call.
  explicit Parser(const std::string& text) : text_(text) {}

  Json parse() {
    Json result = value();
    skipSpace();
    if (pos_ != text_.size()) fail("trailing text");
    return result;
  }

 private:
  [[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string("JSON: ") + what + " at " + std::to_string(pos_)); }

  void skipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t')) ++pos_;
  }

  // Moves past the word only when it matches at the current position, so a failed try leaves the
  // position where it was.
  bool consume(const char* word) {
    std::string w(word);
    if (text_.compare(pos_, w.size(), w) != 0) return false;
    pos_ += w.size();
    return true;
  }

  Json value() {
    skipSpace();
    if (pos_ >= text_.size()) fail("unexpected end");
    char c = text_[pos_];
    if (c == '{') return object();
    if (c == '[') return array();
    if (c == '"') return Json{string()};
    if (consume("true")) return Json{true};
    if (consume("false")) return Json{false};
    if (consume("null")) return Json{nullptr};
    // Anything else is read as a number. std::stod throws std::invalid_argument when no number
    // starts here, and the 40-character window bounds how far it reads.
    std::size_t used = 0;
    double number = std::stod(text_.substr(pos_, 40), &used);
    pos_ += used;
    return Json{number};
  }

  Json object() {
    Json::Object members;
    ++pos_;
    skipSpace();
    if (text_[pos_] == '}') {
      ++pos_;
      return Json{members};
    }
    for (;;) {
      skipSpace();
      std::string key = string();
      skipSpace();
      if (text_[pos_++] != ':') fail("expected ':'");
      members[key] = value();
      skipSpace();
      char c = text_[pos_++];
      if (c == '}') return Json{members};
      if (c != ',') fail("expected ',' in object");
    }
  }

  Json array() {
    Json::Array items;
    ++pos_;
    skipSpace();
    if (text_[pos_] == ']') {
      ++pos_;
      return Json{items};
    }
    for (;;) {
      items.push_back(value());
      skipSpace();
      char c = text_[pos_++];
      if (c == ']') return Json{items};
      if (c != ',') fail("expected ',' in array");
    }
  }

  std::string string() {
    if (text_[pos_++] != '"') fail("expected string");
    std::string out;
    for (;;) {
      if (pos_ >= text_.size()) fail("unterminated string");
      unsigned char c = static_cast<unsigned char>(text_[pos_++]);
      if (c == '"') return out;
      if (c == '\\') {
        char e = text_[pos_++];
        switch (e) {
          case 'n': out.push_back('\n'); break;
          case 'r': out.push_back('\r'); break;
          case 't': out.push_back('\t'); break;
          case 'b': out.push_back('\b'); break;
          case 'f': out.push_back('\f'); break;
          case 'u': {
            unsigned code = static_cast<unsigned>(std::stoul(text_.substr(pos_, 4), nullptr, 16));
            pos_ += 4;
            if (code > 0xFF) fail("character beyond one byte");
            out.push_back(static_cast<char>(code));
            break;
          }
          // Any other escape, such as \" or \\, stands for the character itself.
          default: out.push_back(e);
        }
      } else if (c >= 0x80) {
        // A UTF-8 sequence for U+0080-U+00FF: two bytes.
        unsigned char d = static_cast<unsigned char>(text_[pos_++]);
        out.push_back(static_cast<char>(((c & 0x1F) << 6) | (d & 0x3F)));
      } else {
        out.push_back(static_cast<char>(c));
      }
    }
  }

  const std::string& text_;
  std::size_t pos_ = 0;
};

}  // namespace

// std::get throws std::bad_variant_access when the value is not an object; a missing key throws
// with its name in the message.
const Json& Json::operator[](const std::string& key) const {
  const auto& members = std::get<Object>(value);
  auto found = members.find(key);
  if (found == members.end()) throw std::runtime_error("JSON: no member " + key);
  return found->second;
}

const Json& Json::operator[](std::size_t index) const { return std::get<Array>(value).at(index); }
std::size_t Json::size() const { return std::get<Array>(value).size(); }
const std::string& Json::str() const { return std::get<std::string>(value); }
double Json::number() const { return std::get<double>(value); }
bool Json::boolean() const { return std::get<bool>(value); }
const Json::Array& Json::array() const { return std::get<Array>(value); }

Json parseJson(const std::string& text) { return Parser(text).parse(); }

// Binary mode passes the bytes unchanged to the byte-string reader.
Json readJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return parseJson(buffer.str());
}

}  // namespace xbase::testing
