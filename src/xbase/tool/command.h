#pragma once
// The xbase tool's commands. Each command file registers its commands with a
// static CommandRegistration, so new commands (indexes, SQL) live in their own
// files without touching main.

#include <string>
#include <vector>

namespace xbase::tool {

struct Command {
  std::string name;
  std::string usage;    // arguments after the name, every option among them
  std::string summary;  // what it does, one line
  // Runs with the arguments after the command name; returns the exit code.
  // Throws xbase::Error (or std::exception) for a one-line error message.
  int (*run)(const std::vector<std::string>& args);
};

std::vector<Command>& commands();

struct CommandRegistration {
  explicit CommandRegistration(Command command) { commands().push_back(std::move(command)); }
};

// Argument helpers shared by the command files.
class Arguments {
 public:
  explicit Arguments(const std::vector<std::string>& args);
  // The n-th argument that is not an option; throws when missing.
  const std::string& positional(std::size_t n, const char* what) const;
  std::size_t positionalCount() const { return positional_.size(); }
  // The value of "--name VALUE", if given.
  const std::string* option(const std::string& name) const;

 private:
  std::vector<std::string> positional_;
  std::vector<std::pair<std::string, std::string>> options_;
};

// The password of encrypted ADT tables: --password, else the environment
// variable XBASE_PASSWORD (which keeps it out of process listings); empty when neither.
std::string tablePassword(const Arguments& arguments);

// Bytes made printable on one line: \t \r \n \\ and other control or high bytes as \xHH.
std::string escapeForLine(const std::string& bytes);

}  // namespace xbase::tool
