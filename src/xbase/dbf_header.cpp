/*
 * Reads and checks a DBF table's header, and lays out the header of a new table. readDbfHeader
 * reads the fixed 32 bytes and checks the version and lengths against the file size. It then reads
 * the whole header and walks the 32-byte descriptors up to the 0x0D mark, checking names, types
 * and widths and giving each field its offset in the record. makeDbfHeader builds the same bytes
 * from a field list, and both paths share putDateAndCount for the date and count.
 */
#include "dbf_header.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "adt_format.h"
#include "bytes.h"
#include "dbf_format.h"
#include "xbase/error.h"

namespace xbase {

namespace {

[[noreturn]] void corrupt(const std::string& name, const std::string& why) {
  throw Error(ErrorKind::Corrupt, fmt::format("{}: {}", name, why));
}

bool knownVersion(std::uint8_t v) {
  switch (v) {
    case dbf::kVersionPlain:
    case dbf::kVersionDbase3Memo:
    case dbf::kVersionDbase4Memo:
    case dbf::kVersionFoxProMemo:
    case dbf::kVersionVisualFoxPro:
    case dbf::kVersionVisualFoxProAutoinc:
    case adt::kVersion: return true;  // the ADT layer checks its own extension
    default: return false;
  }
}

// Fixed-width kinds must match their storage size exactly. Memo pointers are 10 digits, or 4
// binary bytes only in Visual FoxPro tables. Numeric allows at most 20 with fewer decimals than
// width, so N(5,5) fails. The caller rejects a width of zero for every kind.
bool widthFitsType(const FieldDef& f, bool vfp) {
  switch (f.kind()) {
    case FieldKind::Date: return f.length == 8;
    case FieldKind::Logical: return f.length == 1;
    case FieldKind::Memo:
    case FieldKind::BinaryMemo: return f.length == 10 || (vfp && f.length == 4);
    case FieldKind::Integer: return f.length == 4;
    case FieldKind::Double:
    case FieldKind::Currency:
    case FieldKind::DateTime: return f.length == 8;
    case FieldKind::Numeric: return f.length <= 20 && f.decimals < f.length;
    case FieldKind::Character:
    case FieldKind::Raw: return true;
  }
  return false;
}

bool knownType(char t) {
  static constexpr std::string_view kTypes = "CNFDLMWBGPIYT0VQ";
  return kTypes.find(t) != std::string_view::npos;
}

}  // namespace

bool DbfHeader::hasMemo() const {
  for (const auto& f : fields) {
    if (f.isMemo()) return true;
  }
  return false;
}

bool DbfHeader::binaryMemoPointers() const {
  return version == dbf::kVersionVisualFoxPro || version == dbf::kVersionVisualFoxProAutoinc;
}

DbfHeader readDbfHeader(File& file, const std::string& name) {
  std::uint8_t fixed[dbf::kHeaderSize];
  if (file.readAt(0, fixed, sizeof fixed) != sizeof fixed) corrupt(name, "not a DBF table (shorter than a header)");
  // The size is taken after the count: another station's append writes its
  // record before the count, so a file sized later holds every record counted.
  const std::uint64_t fileSize = file.size();
  DbfHeader h;
  h.version = fixed[dbf::kOffsetVersion];
  if (!knownVersion(h.version)) corrupt(name, fmt::format("not a DBF table (version byte 0x{:02X})", h.version));
  h.recordCount = bytes::getLe32(fixed + dbf::kOffsetRecordCount);
  h.headerLength = bytes::getLe16(fixed + dbf::kOffsetHeaderLength);
  h.recordLength = bytes::getLe16(fixed + dbf::kOffsetRecordLength);
  h.tableFlags = fixed[dbf::kOffsetTableFlags];
  h.codePage = fixed[dbf::kOffsetCodePage];
  // The smallest header is 32 + 32 + 1 = 65 bytes: one descriptor and the end mark, so a table
  // with no fields is refused.
  if (h.headerLength < dbf::kHeaderSize + dbf::kDescriptorSize + 1) corrupt(name, "bad header length");
  if (h.headerLength > fileSize) corrupt(name, "header length past the end of the file");
  // A record needs the deleted flag plus at least one byte of field data.
  if (h.recordLength < 2) corrupt(name, "bad record length");

  // The header is read again from offset 0, so positions in h.bytes are file offsets and `at` can
  // index it directly.
  h.bytes.resize(h.headerLength);
  if (file.readAt(0, h.bytes.data(), h.bytes.size()) != h.bytes.size()) corrupt(name, "header cut short");

  const bool vfp = h.binaryMemoPointers();
  // Field offsets start at 1, past the deleted flag.
  int offset = 1;
  std::size_t at = dbf::kHeaderSize;
  for (;; at += dbf::kDescriptorSize) {
    // This is checked before the byte at `at` is read, so a header without an end mark fails here
    // instead of reading past the buffer.
    if (at >= h.headerLength) corrupt(name, "field list has no end mark");
    if (h.bytes[at] == dbf::kFieldListEnd) break;
    if (at + dbf::kDescriptorSize > h.headerLength) corrupt(name, "field list runs past the header");
    const std::uint8_t* d = h.bytes.data() + at;
    // A 1-based field number, used only in messages.
    const std::size_t number = (at - dbf::kHeaderSize) / dbf::kDescriptorSize + 1;
    FieldDef f;
    // A name ends at its first NUL or after 11 bytes; spaces, control bytes and bytes 0x7F and
    // above make the table corrupt.
    for (std::size_t i = 0; i < dbf::kDescNameSize && d[i] != 0; ++i) {
      if (d[i] <= 0x20 || d[i] >= 0x7F) corrupt(name, fmt::format("garbage in the name of field {}", number));
      f.name.push_back(static_cast<char>(d[i]));
    }
    if (f.name.empty()) corrupt(name, fmt::format("field {} has no name", number));
    f.type = static_cast<char>(d[dbf::kDescType]);
    if (!knownType(f.type)) corrupt(name, fmt::format("field {} has unknown type byte 0x{:02X}", f.name, d[dbf::kDescType]));
    f.length = d[dbf::kDescLength];
    f.decimals = d[dbf::kDescDecimals];
    // For character fields the decimals byte is the high byte of the width: width byte 0x2C and
    // decimals 0x01 give 44 + 256 = 300.
    if (f.type == 'C') {
      f.length += f.decimals * 256;
      f.decimals = 0;
    }
    f.flags = d[dbf::kDescFlags];
    if (f.length == 0 || !widthFitsType(f, vfp)) {
      corrupt(name, fmt::format("field {} has a width of {} that its type {} cannot have", f.name, f.length, f.type));
    }
    f.offset = offset;
    offset += f.length;
    h.fields.push_back(std::move(f));
  }
  // After the loop, offset is 1 plus the sum of the widths; fields of 10 and 8 need a record
  // length of 19.
  if (offset != h.recordLength) {
    corrupt(name, fmt::format("record length {} does not match its fields ({})", h.recordLength, offset));
  }
  // Computed in 64 bits, because a 32-bit count times a 16-bit length can overflow 32 bits.
  const std::uint64_t needed = h.headerLength + static_cast<std::uint64_t>(h.recordCount) * h.recordLength;
  if (needed > fileSize) {
    corrupt(name, fmt::format("header counts {} records but the file holds only {}", h.recordCount,
                              (fileSize - h.headerLength) / h.recordLength));
  }
  if (h.recordCount > dbf::maxRecords(h.headerLength, h.recordLength)) corrupt(name, "record count out of range");
  return h;
}

// Only name length is checked here; a name over 10 characters throws InvalidArgument before any
// bytes are built.
DbfHeader makeDbfHeader(const std::vector<FieldDef>& fields) {
  for (const FieldDef& f : fields) {
    if (f.name.size() > dbf::kMaxNameLength) {
      throw Error(ErrorKind::InvalidArgument,
                  fmt::format("field list: field \"{}\": a DBF table's field names have at most {} characters "
                              "(an ADT table's up to {})",
                              f.name, dbf::kMaxNameLength, adt::kMaxNameLength));
    }
  }
  DbfHeader h;
  h.fields = fields;
  h.version = h.hasMemo() ? dbf::kVersionFoxProMemo : dbf::kVersionPlain;
  // For three fields: 32 + 3 * 32 + 1 = 129.
  h.headerLength = static_cast<std::uint16_t>(dbf::kHeaderSize + fields.size() * dbf::kDescriptorSize + 1);
  int recordLength = 1;
  for (const auto& f : fields) recordLength += f.length;
  h.recordLength = static_cast<std::uint16_t>(recordLength);
  // Zero-filling leaves the reserved bytes, the flags, the code page and the NUL padding after
  // each name at zero.
  h.bytes.assign(h.headerLength, 0);
  std::uint8_t* p = h.bytes.data();
  p[dbf::kOffsetVersion] = h.version;
  // A new table counts no records.
  putDateAndCount(p + dbf::kOffsetUpdateDate, 0);
  bytes::putLe16(p + dbf::kOffsetHeaderLength, h.headerLength);
  bytes::putLe16(p + dbf::kOffsetRecordLength, h.recordLength);
  std::size_t at = dbf::kHeaderSize;
  for (const auto& f : fields) {
    std::uint8_t* d = p + at;
    std::copy(f.name.begin(), f.name.end(), d + dbf::kDescName);
    d[dbf::kDescType] = static_cast<std::uint8_t>(f.type);
    d[dbf::kDescLength] = static_cast<std::uint8_t>(f.length);
    d[dbf::kDescDecimals] = static_cast<std::uint8_t>(f.decimals);
    d[dbf::kDescFlags] = f.flags;
    at += dbf::kDescriptorSize;
  }
  // The end mark falls on the last header byte, headerLength - 1.
  p[at] = dbf::kFieldListEnd;
  return h;
}

// Writes three date bytes and then the 32-bit count, the layout of header bytes 1 to 7, using
// local time; tm_mon counts from 0, hence the + 1.
void putDateAndCount(std::uint8_t* at, std::uint32_t recordCount) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  at[0] = static_cast<std::uint8_t>(local.tm_year);  // years since 1900, as FoxPro stores it
  at[1] = static_cast<std::uint8_t>(local.tm_mon + 1);
  at[2] = static_cast<std::uint8_t>(local.tm_mday);
  bytes::putLe32(at + 3, recordCount);
}

}  // namespace xbase
