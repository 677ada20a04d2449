/*
 * Holds the tool's command registry and the argument helpers the command files share. commands()
 * returns a function-local static, so registrations made by static objects in other files find it
 * constructed whatever the initialisation order. Arguments splits a command line once into
 * positionals and "--name value" pairs.
 */
#include "command.h"

#include <cstdlib>

#include <fmt/format.h>

#include "xbase/error.h"

namespace xbase::tool {

std::vector<Command>& commands() {
  static std::vector<Command> all;
  return all;
}

Arguments::Arguments(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Any argument starting with "--" takes the next one as its value, even if that one also
    // starts with "--".
    if (args[i].rfind("--", 0) == 0) {
      if (i + 1 >= args.size()) throw Error(ErrorKind::InvalidArgument, "option " + args[i] + " needs a value");
      options_.emplace_back(args[i].substr(2), args[i + 1]);
      ++i;
    } else {
      positional_.push_back(args[i]);
    }
  }
}

const std::string& Arguments::positional(std::size_t n, const char* what) const {
  if (n >= positional_.size()) throw Error(ErrorKind::InvalidArgument, fmt::format("missing {}", what));
  return positional_[n];
}

const std::string* Arguments::option(const std::string& name) const {
  for (const auto& [key, value] : options_) {
    // When an option is repeated, the first occurrence wins.
    if (key == name) return &value;
  }
  return nullptr;
}

std::string tablePassword(const Arguments& arguments) {
  if (const std::string* given = arguments.option("password")) return *given;
  const char* environment = std::getenv("XBASE_PASSWORD");
  return environment != nullptr ? environment : "";
}

std::string escapeForLine(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\\': out += "\\\\"; break;
      default:
        // Covers the remaining bytes below 0x20 and from 0x7F up; for example, byte 0x1b is
        // written as \x1b.
        if (c < 0x20 || c >= 0x7F) {
          out += fmt::format("\\x{:02x}", c);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  return out;
}

}  // namespace xbase::tool
