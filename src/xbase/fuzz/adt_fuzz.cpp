// libFuzzer target: opening and reading ADT tables (.adt with its .adm).
//
// Input: a 2-byte little-endian length n, then n bytes of the .adt file, then
// the .adm file. The table is opened with the password "fuzz", every record
// read field by field, memos included; every failure must be an xbase::Error.
// Encrypted inputs that ask for more than kMaxFuzzIterations key-derivation
// rounds are skipped: the derivation is slow on purpose and its count is
// bounds-checked before it runs.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "xbase/error.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"

namespace {

constexpr std::uint32_t kMaxFuzzIterations = 16;
constexpr std::size_t kMaxRecordsRead = 4096;

// The iteration count of an ADT header extension, when there is one.
std::uint32_t iterationsAsked(const std::vector<std::uint8_t>& adt) {
  for (std::size_t at = 32; at + 1 < adt.size(); at += 32) {
    if (adt[at] != 0x0D) continue;
    const std::size_t count = at + 1 + 32;
    if (count + 4 > adt.size()) return 0;
    return static_cast<std::uint32_t>(adt[count]) | (static_cast<std::uint32_t>(adt[count + 1]) << 8) |
           (static_cast<std::uint32_t>(adt[count + 2]) << 16) | (static_cast<std::uint32_t>(adt[count + 3]) << 24);
  }
  return 0;
}

void readEverything(xbase::Table& table) {
  std::size_t records = 0;
  for (bool more = table.first(); more && records < kMaxRecordsRead; more = table.next(), ++records) {
    table.isDeleted();
    for (int i = 0; i < table.fieldCount(); ++i) {
      try {
        table.getValue(i);
        table.getString(i);
      } catch (const xbase::Error&) {
        // A damaged field is reported; the walk goes on to the next one.
      }
    }
  }
  if (table.recordCount() > 0) table.go(table.recordCount());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t split = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
  std::vector<std::uint8_t> adt(data + 2, data + 2 + split);
  std::vector<std::uint8_t> adm(data + 2 + split, data + size);
  if (iterationsAsked(adt) > kMaxFuzzIterations) return 0;

  xbase::MemoryFileSystem fs;
  fs.put("/fuzz/T.adt", std::move(adt));
  fs.put("/fuzz/T.adm", std::move(adm));
  xbase::OpenOptions options;
  options.fileSystem = &fs;
  options.password = "fuzz";
  options.lockTries = 1;
  try {
    auto table = xbase::Table::open("/fuzz/T.adt", options);
    readEverything(*table);
  } catch (const xbase::Error&) {
    // Refusing a damaged file is the expected outcome.
  }
  return 0;
}
