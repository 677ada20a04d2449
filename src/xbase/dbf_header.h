#pragma once
// Reading and writing the header and field descriptors of a DBF file.

#include <cstdint>
#include <string>
#include <vector>

#include "xbase/field.h"
#include "xbase/file.h"

namespace xbase {

struct DbfHeader {
  std::uint8_t version = 0x03;
  std::uint8_t tableFlags = 0;
  std::uint8_t codePage = 0;
  std::uint32_t recordCount = 0;
  std::uint16_t headerLength = 0;
  std::uint16_t recordLength = 0;
  std::vector<FieldDef> fields;  // offsets filled in
  std::vector<std::uint8_t> bytes;  // the whole header as stored

  bool hasMemo() const;
  bool binaryMemoPointers() const;  // VFP tables keep 4-byte pointers
};

// Reads and checks a header against the file it came from. Throws Error(Corrupt)
// with a message naming `name` and what is wrong.
DbfHeader readDbfHeader(File& file, const std::string& name);

// A header for a new table: version 0x03, or 0xF5 with memo fields. Throws
// Error(InvalidArgument) for a name longer than a descriptor holds (10 characters).
// REQUIRES: fields passed through normaliseNewFields.
DbfHeader makeDbfHeader(const std::vector<FieldDef>& fields);

// The 7 bytes at offset 1: today's date and the record count.
void putDateAndCount(std::uint8_t* at, std::uint32_t recordCount);

}  // namespace xbase
