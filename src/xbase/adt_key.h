#pragma once
// The key of an encrypted ADT table: derived from the table password, checked
// against the header's check value, and handed out as one cipher per kind of
// unit (records, memos, index pages). The password itself is never stored.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "adt_format.h"
#include "unit_cipher.h"

namespace xbase {

struct TableCiphers {
  std::unique_ptr<UnitCipher> records;
  std::unique_ptr<UnitCipher> memos;
  std::unique_ptr<UnitCipher> pages;
};

struct AdtKeyParameters {
  std::array<std::uint8_t, adt::kSaltSize> salt{};
  std::uint32_t iterations = 0;
};

using PasswordCheck = std::array<std::uint8_t, adt::kCheckSize>;

// A fresh random salt and `iterations`. Throws Error(Io) when the system has no
// randomness to give.
AdtKeyParameters newKeyParameters(std::uint32_t iterations);

// The check value a header stores for `password`.
PasswordCheck passwordCheck(std::string_view password, const AdtKeyParameters& parameters);

// Derives the ciphers when `password` matches `expected`; otherwise throws
// Error(WrongPassword) naming `tableName`. Key bytes are wiped once the ciphers hold them.
TableCiphers unlockTable(std::string_view password, const AdtKeyParameters& parameters, const PasswordCheck& expected,
                         const std::string& tableName);

}  // namespace xbase
