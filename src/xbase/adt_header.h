#pragma once
// The ADT extension of a table header (adt_format.h): reading and checking it,
// and headers for new ADT tables.

#include <string>
#include <string_view>
#include <vector>

#include "adt_key.h"
#include "dbf_header.h"

namespace xbase {

struct AdtExtension {
  bool encrypted = false;
  AdtKeyParameters key;
  PasswordCheck check{};
};

// Where the extension starts in a header with `fieldCount` descriptors.
std::size_t adtExtensionOffset(std::size_t fieldCount);

// Reads the extension of a header that readDbfHeader accepted and gives its
// fields their whole names from the name list (format 2; format 1 has only the
// descriptors' names). Throws Error(Corrupt) naming `name` when the extension or
// the name list is missing, cut short, unknown or does not fit the descriptors.
AdtExtension readAdtExtension(DbfHeader& header, const std::string& name);

// A header for a new ADT table, encrypted under `password` unless it is empty
// (fresh salt, `iterations` rounds of the key derivation); an encrypted layout
// shorter than a cipher unit gets the filler field. Throws Error(InvalidArgument)
// when the header would pass 65535 bytes (many fields with long names).
// REQUIRES: fields passed through normaliseNewFields.
DbfHeader makeAdtHeader(std::vector<FieldDef> fields, std::string_view password,
                        std::uint32_t iterations = adt::kDefaultIterations);

// Whether a table name ends in ".adt" (any case).
bool isAdtName(std::string_view path);

// Whether `field` is the filler that makes up a short encrypted record.
bool isAdtPadField(const FieldDef& field);

}  // namespace xbase
