#pragma once
// Master tables filled with generated examinees. Each table is built in
// memory, records first and tags after (a bulk load, not a million tag
// insertions), then written over the host files of the same name: its DBF and
// its structural CDX. A million-record master takes seconds, not minutes.

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "democollege/DemoTable.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"

namespace bench {

// The SSN of generated examinee n, spread over the whole key range: 7919 has
// no factor in common with 10^9, so no two examinees below 10^9 share one.
inline std::string GeneratedSsn(std::uint32_t n) {
  const std::uint64_t digits = (static_cast<std::uint64_t>(n) * 7919 + 13) % 1000000000;
  return fmt::format("{:03}-{:02}-{:04}", digits / 1000000, digits / 10000 % 100, digits % 10000);
}

// Fills the current (appended) record for record number `index`, 0-based.
using RecordFiller = std::function<void(xbase::Table& table, std::uint32_t index)>;

// REQUIRES: hostDbfPath ends in ".DBF"; its ".CDX" is written beside it.
inline void WriteGeneratedMaster(const std::string& hostDbfPath, const std::string& fields,
                                 const std::vector<democollege::TagSpec>& tags, std::uint32_t count,
                                 const RecordFiller& fill) {
  xbase::MemoryFileSystem memory;
  const std::string dbf = "/generated/MASTER.DBF";
  const std::string cdx = "/generated/MASTER.CDX";
  xbase::OpenOptions options;
  options.share = xbase::ShareMode::Exclusive;
  options.fileSystem = &memory;
  {
    auto table = xbase::Table::create(dbf, xbase::parseFieldList(fields), options);
    for (std::uint32_t i = 0; i < count; ++i) {
      table->append();
      fill(*table, i);
      table->post();
    }
    for (const democollege::TagSpec& tag : tags) table->indexes().createTag(tag.name, tag.expression, {"", tag.unique, false});
    table->close();
  }
  const std::string hostStem = hostDbfPath.substr(0, hostDbfPath.size() - 4);
  for (const auto& [from, to] : {std::pair{dbf, hostDbfPath}, std::pair{cdx, hostStem + ".CDX"}}) {
    if (!memory.exists(from)) continue;
    const std::vector<std::uint8_t>& bytes = memory.bytes(from);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

}  // namespace bench
