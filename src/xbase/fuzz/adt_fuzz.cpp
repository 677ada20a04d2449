// libFuzzer target: opening and reading ADT tables (.adt with its .adm and .adi).
//
// Input: two 2-byte little-endian lengths a and m, then a bytes of the .adt
// file, m bytes of the .adm file, and the rest as the .adi file. The table is
// opened with the password "fuzz", every record read field by field, memos
// included, and walked in the order of every tag of its structural index;
// every failure must be an xbase::Error.
// Seeds in corpus/adt: tables whose .adi lists one tag name twice, for the
// same tag or for two different ones, with and without an interrupted update,
// e.g. adt_fuzz NEW_DIR src/xbase/fuzz/corpus/adt -max_total_time=600.
// Encrypted inputs that ask for more than kMaxFuzzIterations key-derivation
// rounds are skipped: the derivation is slow on purpose and its count is
// bounds-checked before it runs.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "xbase/error.h"
#include "xbase/index_set.h"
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
  if (!table.hasStructuralIndex()) return;
  xbase::IndexSet& indexes = table.indexes();
  for (const std::string& tag : indexes.tagNames()) {
    indexes.setOrder(tag);
    records = 0;
    for (bool more = table.first(); more && records < kMaxRecordsRead; more = table.next()) ++records;
  }
  indexes.verify();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::uint8_t* at = data + 4;
  const std::uint8_t* end = data + size;
  const auto take = [&](std::size_t wanted) {
    const std::size_t n = std::min<std::size_t>(wanted, static_cast<std::size_t>(end - at));
    std::vector<std::uint8_t> part(at, at + n);
    at += n;
    return part;
  };
  std::vector<std::uint8_t> adt = take(data[0] | (data[1] << 8));
  std::vector<std::uint8_t> adm = take(data[2] | (data[3] << 8));
  std::vector<std::uint8_t> adi = take(static_cast<std::size_t>(end - at));
  if (iterationsAsked(adt) > kMaxFuzzIterations) return 0;

  xbase::MemoryFileSystem fs;
  fs.put("/fuzz/T.adt", std::move(adt));
  fs.put("/fuzz/T.adm", std::move(adm));
  if (!adi.empty()) fs.put("/fuzz/T.ADI", std::move(adi));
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
