// xbase: inspect and change DBF tables from the command line.

#include <cstdio>
#include <exception>

#include "command.h"

namespace {

void printUsage(std::FILE* out) {
  std::fprintf(out, "usage: xbase COMMAND ARGUMENTS\n       xbase --help\ncommands:\n");
  for (const auto& command : xbase::tool::commands()) {
    std::fprintf(out, "  xbase %s %s\n      %s\n", command.name.c_str(), command.usage.c_str(), command.summary.c_str());
  }
  std::fprintf(out,
               "An option in capitals takes the next argument as its value; --unique and --descending\n"
               "take none. An encrypted ADT table's password is --password P or, kept out of process\n"
               "listings, XBASE_PASSWORD in the environment.\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    printUsage(stderr);
    return 2;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    // Exit status 2 marks a usage error (no command, or one not in the registry) and 1 a command
    // that threw, so a script can tell the two apart.
    printUsage(stdout);
    return 0;
  }
  // The first registered command with exactly this name runs with the arguments after it, argv[2]
  // to argv[argc - 1]; when there are none it gets an empty vector.
  for (const auto& command : xbase::tool::commands()) {
    if (command.name != name) continue;
    try {
      return command.run(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "xbase %s: %s\n", name.c_str(), e.what());
      return 1;
    }
  }
  std::fprintf(stderr, "xbase: unknown command \"%s\"\n", name.c_str());
  printUsage(stderr);
  return 2;
}
