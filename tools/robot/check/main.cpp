// robot-check SCRIPT...: reads robot scripts and reports each one's first
// mistake with its line, without running anything. Exit code 1 when any
// script has a mistake or cannot be read.

#include <QFile>
#include <cstdio>
#include <cstring>

#include "robot/Script.h"

namespace {

const char* const kUsage =
    "usage: robot-check SCRIPT...\n"
    "Reads robot scripts (docs/robot.md) and reports each one's first mistake with\n"
    "its line, without running anything. Exit code 1 when a script has a mistake\n"
    "or cannot be read, 2 for a wrong command line.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const QString path = QString::fromLocal8Bit(argv[i]);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "%s: cannot read: %s\n", argv[i], qPrintable(file.errorString()));
      status = 1;
      continue;
    }
    const robot::ParsedScript parsed = robot::parseScript(QString::fromUtf8(file.readAll()));
    if (parsed.error) {
      std::fprintf(stderr, "%s: %s\n", argv[i], qPrintable(parsed.error->toString()));
      status = 1;
    } else {
      std::printf("%s: %zu steps\n", argv[i], parsed.script.steps.size());
    }
  }
  return status;
}
