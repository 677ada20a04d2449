/*
 * Reads and writes the ADT extension that follows a DBF field list. readAdtExtension checks a
 * header already parsed as DBF in a fixed order: version byte, header length, magic, format
 * version, then the name list length. It then replaces the descriptors' cut names with the whole
 * names of the name list and, for encrypted tables, copies out salt, iteration count and check
 * value. makeAdtHeader works the other way round: it builds a DBF header from names cut to the
 * descriptor limit, puts the whole names back into the fields, and appends the extension and the
 * name list, encrypted or not according to the password.
 */
#include "adt_header.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "adt_format.h"
#include "bytes.h"
#include "dbf_format.h"
#include "xbase/error.h"

namespace xbase {

namespace {

// Every failed check ends here, so every message starts with the table name the caller gave.
[[noreturn]] void corrupt(const std::string& name, const std::string& why) {
  throw Error(ErrorKind::Corrupt, fmt::format("{}: {}", name, why));
}

// Replaces the descriptors' names by the whole names of the name list, which
// fills the header from `at` to its end.
void takeWholeNames(DbfHeader& header, std::size_t at, const std::string& name) {
  // The list is walked with a cursor bounded by the header length; readAdtExtension has already
  // made sure bytes holds exactly that many bytes.
  const std::uint8_t* p = header.bytes.data() + at;
  const std::uint8_t* const end = header.bytes.data() + header.headerLength;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    FieldDef& field = header.fields[i];
    // With no byte left the length counts as zero, so a list that runs out before the last field
    // fails the same check as an empty name.
    const std::size_t length = p < end ? *p++ : 0;
    if (length == 0 || length > adt::kMaxNameLength || length > static_cast<std::size_t>(end - p)) {
      corrupt(name, fmt::format("the ADT name list has no name of 1 to {} characters for field {}", adt::kMaxNameLength, i + 1));
    }
    std::string whole(reinterpret_cast<const char*>(p), length);
    p += length;
    // Space, control characters and bytes from 0x7F up are refused; where char is signed, high
    // bytes compare negative and fall under the first test.
    if (std::any_of(whole.begin(), whole.end(), [](char c) { return c <= 0x20 || c >= 0x7F; })) {
      corrupt(name, fmt::format("garbage in the ADT name list for field {}", i + 1));
    }
    // The descriptor holds only the first dbf::kMaxNameLength characters, so a 14-character whole
    // name must start with the descriptor's 10; any other mismatch means list and descriptors
    // disagree.
    if (whole.substr(0, dbf::kMaxNameLength) != field.name) {
      corrupt(name, fmt::format("the ADT name list names field {} {}, its descriptor {}", i + 1, whole, field.name));
    }
    field.name = std::move(whole);
  }
  // Bytes left over after the last field's name are refused, so the stored list length must match
  // the names exactly.
  if (p != end) corrupt(name, "the ADT name list holds more names than there are fields");
}

}  // namespace

// By the layout of adt_format.h, 3 fields give 32 + 3 * 32 + 1 = 129, the +1 being the 0x0D that
// ends the field list.
std::size_t adtExtensionOffset(std::size_t fieldCount) {
  return dbf::kHeaderSize + fieldCount * dbf::kDescriptorSize + 1;
}

bool isAdtName(std::string_view path) {
  // Searching for either '.' or '/' finds the last separator; when it is a slash the last path
  // component has no dot, so "data.d/table" has no extension. Only the path side is lowercased, as
  // kDataExtension is already lowercase.
  const auto dot = path.find_last_of("./");
  if (dot == std::string_view::npos || path[dot] != '.') return false;
  const std::string_view extension = path.substr(dot + 1);
  return extension.size() == adt::kDataExtension.size() &&
         std::equal(extension.begin(), extension.end(), adt::kDataExtension.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool isAdtPadField(const FieldDef& field) {
  // Both the reserved name and the raw kind must match, so a field that merely has that name is
  // not taken for the filler.
  return field.name == adt::kPadFieldName && field.kind() == FieldKind::Raw;
}

AdtExtension readAdtExtension(DbfHeader& header, const std::string& name) {
  if (header.version != adt::kVersion) corrupt(name, "not an ADT table (version byte)");
  const std::size_t at = adtExtensionOffset(header.fields.size());
  const std::size_t namesAt = at + adt::kExtensionSize;
  const auto lengthDoesNotFit = [&] { corrupt(name, "not an ADT table (header length does not fit the ADT extension)"); };
  // The minimum length is checked before the extension is read, keeping every read below inside
  // bytes; the exact length is checked again once the name list length is known.
  if (header.headerLength < namesAt || header.bytes.size() != header.headerLength) lengthDoesNotFit();
  const std::uint8_t* e = header.bytes.data() + at;
  if (!std::equal(adt::kMagic.begin(), adt::kMagic.end(), e + adt::kOffsetMagic)) {
    corrupt(name, "not an ADT table (no ADT mark in the header)");
  }
  const std::uint16_t format = bytes::getLe16(e + adt::kOffsetFormatVersion);
  if (format != adt::kFormatVersion && format != adt::kFormatVersionShortNames) {
    corrupt(name, fmt::format("ADT format version {} is not known", format));
  }
  // Format 1 has no name list, so its header must end right after the extension; for 3 fields and
  // a 20-byte list, format 2 needs a header length of 129 + 96 + 20 = 245.
  const std::size_t nameListLength = format == adt::kFormatVersion ? bytes::getLe16(e + adt::kOffsetNameListLength) : 0;
  if (header.headerLength != namesAt + nameListLength) lengthDoesNotFit();
  if (format == adt::kFormatVersion) takeWholeNames(header, namesAt, name);
  const std::uint16_t flags = bytes::getLe16(e + adt::kOffsetFlags);
  // Only kFlagEncrypted may be set; any other bit is refused.
  if ((flags & ~adt::kFlagEncrypted) != 0) corrupt(name, fmt::format("unknown ADT flags 0x{:04X}", flags));

  AdtExtension ext;
  ext.encrypted = (flags & adt::kFlagEncrypted) != 0;
  // An unencrypted table returns a zero salt, zero iterations and a zero check.
  if (!ext.encrypted) return ext;
  if (e[adt::kOffsetSaltLength] != adt::kSaltSize) {
    corrupt(name, fmt::format("ADT salt length {} (expected {})", e[adt::kOffsetSaltLength], adt::kSaltSize));
  }
  std::copy_n(e + adt::kOffsetSalt, adt::kSaltSize, ext.key.salt.begin());
  ext.key.iterations = bytes::getLe32(e + adt::kOffsetIterations);
  // Zero and counts above kMaxIterations are both refused as damage.
  if (ext.key.iterations == 0 || ext.key.iterations > adt::kMaxIterations) {
    corrupt(name, fmt::format("ADT key iteration count {} out of range", ext.key.iterations));
  }
  std::copy_n(e + adt::kOffsetCheck, adt::kCheckSize, ext.check.begin());
  // Each record is one cipher unit, so a record shorter than kMinUnitSize could not be a unit.
  if (header.recordLength < UnitCipher::kMinUnitSize) corrupt(name, "encrypted record shorter than a cipher unit");
  return ext;
}

DbfHeader makeAdtHeader(std::vector<FieldDef> fields, std::string_view password, std::uint32_t iterations) {
  // An empty password means an unencrypted table.
  const bool encrypted = !password.empty();
  // Starts at 1 for the deleted flag that leads each record.
  int recordLength = 1;
  for (const auto& f : fields) recordLength += f.length;
  // Example: fields of 5 bytes in all give a record of 6; the filler then takes kMinUnitSize - 6
  // bytes at offset 6, so the record is exactly one unit long.
  if (encrypted && recordLength < static_cast<int>(UnitCipher::kMinUnitSize)) {
    FieldDef pad;
    pad.name = adt::kPadFieldName;
    pad.type = '0';
    pad.length = static_cast<int>(UnitCipher::kMinUnitSize) - recordLength;
    pad.flags = 0x01;  // a system field, as FoxPro marks its own
    pad.offset = recordLength;
    fields.push_back(std::move(pad));
  }
  // The DBF header is built from a copy with names cut to the descriptor limit; afterwards the
  // fields with their whole names replace its field list.
  std::vector<FieldDef> described = fields;
  for (FieldDef& f : described) f.name.resize(std::min(f.name.size(), dbf::kMaxNameLength));
  DbfHeader h = makeDbfHeader(described);
  h.fields = std::move(fields);
  std::string nameList;
  // Each entry is the name's length as one byte, followed by the name itself.
  for (const FieldDef& f : h.fields) nameList += static_cast<char>(f.name.size()) + f.name;
  const std::size_t at = adtExtensionOffset(h.fields.size());
  const std::size_t headerLength = at + adt::kExtensionSize + nameList.size();
  if (headerLength > 0xFFFF) {
    throw Error(ErrorKind::InvalidArgument,
                fmt::format("field list: an ADT header of {} bytes passes 65535 (fewer fields or shorter names)", headerLength));
  }
  h.version = adt::kVersion;
  h.headerLength = static_cast<std::uint16_t>(headerLength);
  // Growing bytes appends zeroes, so the reserved bytes, and the salt, iterations and check of an
  // unencrypted table, stay zero.
  h.bytes.resize(h.headerLength, 0);
  std::uint8_t* p = h.bytes.data();
  // Set again here so the byte image agrees with h.version and h.headerLength.
  p[dbf::kOffsetVersion] = h.version;
  bytes::putLe16(p + dbf::kOffsetHeaderLength, h.headerLength);
  std::copy(nameList.begin(), nameList.end(), p + at + adt::kExtensionSize);

  std::uint8_t* e = p + at;
  std::copy(adt::kMagic.begin(), adt::kMagic.end(), e + adt::kOffsetMagic);
  // New tables are always written in format 2, with the name list.
  bytes::putLe16(e + adt::kOffsetFormatVersion, adt::kFormatVersion);
  bytes::putLe16(e + adt::kOffsetNameListLength, static_cast<std::uint16_t>(nameList.size()));
  if (encrypted) {
    // A fresh salt per table; the stored check is derived from that same salt and iteration count.
    const AdtKeyParameters key = newKeyParameters(iterations);
    const PasswordCheck check = passwordCheck(password, key);
    bytes::putLe16(e + adt::kOffsetFlags, adt::kFlagEncrypted);
    e[adt::kOffsetSaltLength] = adt::kSaltSize;
    std::copy(key.salt.begin(), key.salt.end(), e + adt::kOffsetSalt);
    bytes::putLe32(e + adt::kOffsetIterations, key.iterations);
    std::copy(check.begin(), check.end(), e + adt::kOffsetCheck);
  }
  return h;
}

}  // namespace xbase
