#pragma once
// Files put back as they were, for benchmarks whose every iteration must find
// the same files. Folders are copied back whole. A kept file (an index of tens
// of megabytes) gets back only the blocks that differ from its kept copy, so
// the restore leaves few dirty pages for the measured work to wait on. A large
// table that the measured work only appends to is not copied at all: its
// first and last bytes (the header with the record count, the end-of-file
// mark) are kept, and the restore cuts it to its old length and writes them
// back.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

class RestorePoint {
 public:
  // REQUIRES: `keep` is an empty folder of its own, outside every kept folder.
  explicit RestorePoint(std::filesystem::path keep) : m_keep(std::move(keep)) {}

  void keepFolder(const std::filesystem::path& folder) { m_whole.push_back(copyAside(folder)); }
  void keepFile(const std::filesystem::path& file) { m_whole.push_back(copyAside(file)); }

  // REQUIRES: until restore(), the file only grows and changes nothing
  // outside its first and last kEdgeBytes bytes.
  void keepAppendOnly(const std::filesystem::path& file) {
    Grown grown{file, std::filesystem::file_size(file), {}, {}};
    const std::uintmax_t edge = std::min<std::uintmax_t>(kEdgeBytes, grown.size);
    grown.head = readAt(file, 0, edge);
    grown.tail = readAt(file, grown.size - edge, edge);
    m_grown.push_back(std::move(grown));
  }

  void restore() const {
    namespace fs = std::filesystem;
    for (const Whole& whole : m_whole) {
      if (fs::is_directory(whole.copy)) {
        fs::remove_all(whole.original);
        fs::copy(whole.copy, whole.original, fs::copy_options::recursive);
      } else {
        writeDifferences(whole.copy, whole.original);
      }
    }
    for (const Grown& grown : m_grown) {
      fs::resize_file(grown.original, grown.size);
      std::fstream out(grown.original, std::ios::in | std::ios::out | std::ios::binary);
      writeAt(out, 0, grown.head);
      writeAt(out, grown.size - grown.tail.size(), grown.tail);
    }
  }

 private:
  static constexpr std::uintmax_t kEdgeBytes = 64 * 1024;
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  struct Whole {
    std::filesystem::path original;
    std::filesystem::path copy;
  };
  struct Grown {
    std::filesystem::path original;
    std::uintmax_t size;
    std::vector<char> head;
    std::vector<char> tail;
  };

  Whole copyAside(const std::filesystem::path& original) {
    const std::filesystem::path copy = m_keep / std::to_string(m_whole.size());
    std::filesystem::copy(original, copy, std::filesystem::copy_options::recursive);
    return {original, copy};
  }

  static std::vector<char> readAt(const std::filesystem::path& file, std::uintmax_t offset, std::uintmax_t length) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes(static_cast<std::size_t>(length));
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    return bytes;
  }

  static void writeDifferences(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::uintmax_t size = std::filesystem::file_size(from);
    std::filesystem::resize_file(to, size);
    std::ifstream in(from, std::ios::binary);
    std::fstream out(to, std::ios::in | std::ios::out | std::ios::binary);
    std::vector<char> wanted(kBlockBytes);
    std::vector<char> found(kBlockBytes);
    for (std::uintmax_t offset = 0; offset < size; offset += kBlockBytes) {
      const auto length = static_cast<std::streamsize>(std::min<std::uintmax_t>(kBlockBytes, size - offset));
      in.read(wanted.data(), length);
      out.seekg(static_cast<std::streamoff>(offset));
      out.read(found.data(), length);
      if (std::equal(wanted.begin(), wanted.begin() + length, found.begin())) continue;
      out.seekp(static_cast<std::streamoff>(offset));
      out.write(wanted.data(), length);
    }
  }

  static void writeAt(std::fstream& out, std::uintmax_t offset, const std::vector<char>& bytes) {
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path m_keep;
  std::vector<Whole> m_whole;
  std::vector<Grown> m_grown;
};

}  // namespace bench
