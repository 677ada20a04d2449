/*
 * Test helpers for POSIX hosts. ScratchDir makes a unique folder under the build tree's
 * test-scratch directory and deletes it with everything in it when destroyed. runCommand forks and
 * execs a program with stdin read from /dev/null and stdout and stderr written to files in its own
 * ScratchDir, then waits for it and reads both files back. runPython writes the script into
 * another scratch folder and runs it through runCommand. toHex and fromHex turn bytes into
 * lowercase hex pairs and back.
 */
#include "xbase/table_test_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace xbase::testing {

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

ScratchDir::ScratchDir() {
  const std::string base = std::string(QEX_BINARY_DIR) + "/test-scratch";
  std::filesystem::create_directories(base);
  std::string pattern = base + "/tables-XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer from pattern.data().
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing if removal fails.
  std::filesystem::remove_all(path_, ignored);
}

CommandResult runCommand(const std::vector<std::string>& argv) {
  ScratchDir streams;
  const std::string out = streams.file("out"), err = streams.file("err");
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, 0);
    ::dup2(o, 1);
    ::dup2(e, 2);
    // execv does no PATH lookup, so argv[0] must be a full path. If exec fails, the child exits
    // with 127.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  CommandResult result;
  // A child killed by a signal has no exit status, so it is reported as 128.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  result.output = readAll(out);
  result.errors = readAll(err);
  return result;
}

std::string runPython(const std::string& script, const std::vector<std::string>& args) {
  ScratchDir dir;
  const std::string file = dir.file("script.py");
  std::ofstream(file) << script;
  std::vector<std::string> argv = {"/usr/bin/python3", file};
  argv.insert(argv.end(), args.begin(), args.end());
  const CommandResult result = runCommand(argv);
  // A failing script fails the test, but its output is still returned.
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  return result.output;
}

std::string xbaseTool() {
  const char* tool = std::getenv("QEX_XBASE_TOOL");
  return tool != nullptr ? tool : std::string(QEX_BINARY_DIR) + "/bin/xbase";
}

std::string toHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

std::string fromHex(std::string_view hex) {
  std::string out;
  // A trailing odd digit is ignored; std::stoi throws on a pair that is not hex.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

}  // namespace xbase::testing
