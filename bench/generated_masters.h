#pragma once
// Master tables filled with generated examinees. Each table is built in
// memory, records first and tags after (a bulk load, not a million tag
// insertions), then written over the host files of the same name: its data
// file and its structural index (.CDX beside a .DBF, .ADI beside a .ADT). A
// million-record master takes seconds, not minutes.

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

// REQUIRES: hostPath ends in ".DBF" or ".ADT" (an unencrypted ADT table).
inline void WriteGeneratedMaster(const std::string& hostPath, const std::string& fields,
                                 const std::vector<democollege::TagSpec>& tags, std::uint32_t count,
                                 const RecordFiller& fill) {
  xbase::MemoryFileSystem memory;
  const std::string extension = hostPath.substr(hostPath.size() - 4);
  const std::string indexExtension = extension == ".ADT" ? ".ADI" : ".CDX";
  const std::string data = "/generated/MASTER" + extension;
  const std::string index = "/generated/MASTER" + indexExtension;
  xbase::OpenOptions options;
  options.share = xbase::ShareMode::Exclusive;
  options.fileSystem = &memory;
  {
    auto table = xbase::Table::create(data, xbase::parseFieldList(fields), options);
    for (std::uint32_t i = 0; i < count; ++i) {
      table->append();
      fill(*table, i);
      table->post();
    }
    for (const democollege::TagSpec& tag : tags) table->indexes().createTag(tag.name, tag.expression, {"", tag.unique, false});
    table->close();
  }
  const std::string hostStem = hostPath.substr(0, hostPath.size() - 4);
  for (const auto& [from, to] : {std::pair{data, hostPath}, std::pair{index, hostStem + indexExtension}}) {
    if (!memory.exists(from)) continue;
    const std::vector<std::uint8_t>& bytes = memory.bytes(from);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

}  // namespace bench
