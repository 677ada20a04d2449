// Opens arbitrary bytes as a DBF table with an FPT memo file and reads every
// field of every record. Anything but a clean xbase::Error is a finding.
//
// Input: two bytes giving the DBF's length (big-endian), the DBF, then the FPT.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "xbase/error.h"
#include "xbase/memory_file_system.h"
#include "xbase/table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t dbfLength = std::min<std::size_t>((data[0] << 8) | data[1], size - 2);
  xbase::MemoryFileSystem fs;
  fs.put("/f/T.DBF", std::vector<std::uint8_t>(data + 2, data + 2 + dbfLength));
  fs.put("/f/T.FPT", std::vector<std::uint8_t>(data + 2 + dbfLength, data + size));
  try {
    xbase::OpenOptions options;
    options.fileSystem = &fs;
    options.access = xbase::AccessMode::ReadOnly;
    auto table = xbase::Table::open("/f/T.DBF", options);
    int walked = 0;
    for (bool more = table->first(); more && walked < 10000; more = table->next(), ++walked) {
      for (int i = 0; i < table->fieldCount(); ++i) {
        try {
          table->getString(i);
          table->getValue(i);
        } catch (const xbase::Error&) {
        }
      }
      table->isDeleted();
    }
    table->last();
    table->prior();
  } catch (const xbase::Error&) {
  }
  return 0;
}
