// xbase: inspect and change DBF tables from the command line.

#include <cstdio>
#include <exception>

#include "command.h"

namespace {

void printUsage() {
  std::fprintf(stderr, "usage: xbase COMMAND ARGUMENTS\n");
  for (const auto& command : xbase::tool::commands()) {
    std::fprintf(stderr, "  xbase %s %s\n", command.name.c_str(), command.usage.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    printUsage();
    return 2;
  }
  const std::string name = argv[1];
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
  printUsage();
  return 2;
}
