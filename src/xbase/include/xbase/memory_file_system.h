#pragma once
// Files held in memory, for tests and the fuzzer: the same semantics as the host
// file system, locks included (each open is its own lock owner).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "xbase/file.h"

namespace xbase {

class MemoryFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  bool exists(const std::string& path) override;
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  std::string resolveCase(const std::string& path) override;

  // Direct access for tests that build or damage files byte by byte.
  std::vector<std::uint8_t>& bytes(const std::string& path);
  void put(const std::string& path, std::vector<std::uint8_t> content);

  struct Node;

 private:
  std::map<std::string, std::shared_ptr<Node>> files_;
};

}  // namespace xbase
