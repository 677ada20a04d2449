#pragma once
// Helpers for the table tests: scratch folders, outside programs (python3's
// independent DBF readers, the xbase tool), hex.

#include <string>
#include <string_view>
#include <vector>

namespace xbase::testing {

// A fresh folder under the build tree, removed with its contents on destruction.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

struct CommandResult {
  int exitCode = 0;
  std::string output;  // stdout
  std::string errors;  // stderr
};

// Runs argv[0] with arguments (no shell), capturing both streams.
CommandResult runCommand(const std::vector<std::string>& argv);

// Runs a Python script with /usr/bin/python3 (which sees Debian's modules);
// `args` become sys.argv[1:]. Fails the test when the script fails.
std::string runPython(const std::string& script, const std::vector<std::string>& args = {});

// The built xbase tool (QEX_XBASE_TOOL).
std::string xbaseTool();

std::string toHex(std::string_view bytes);
std::string fromHex(std::string_view hex);

}  // namespace xbase::testing
