#pragma once
// The seam between storage code and table encryption. A record, a memo or an
// index page is one unit, encrypted in place where it lies, its length kept, so
// every offset of the file layout stays what it is for a plain table.

#include <cstddef>
#include <cstdint>

namespace xbase {

class UnitCipher {
 public:
  // The smallest unit a cipher can take; shorter units are padded by the caller.
  static constexpr std::size_t kMinUnitSize = 16;

  virtual ~UnitCipher() = default;
  // `unit` is the unit's number in its file (record number, memo block, page
  // number): equal plaintexts at different places encrypt differently.
  // REQUIRES: size >= kMinUnitSize.
  virtual void encrypt(std::uint64_t unit, std::uint8_t* data, std::size_t size) const = 0;
  virtual void decrypt(std::uint64_t unit, std::uint8_t* data, std::size_t size) const = 0;
};

}  // namespace xbase
