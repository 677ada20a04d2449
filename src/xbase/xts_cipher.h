#pragma once
// AES-256-XTS as a UnitCipher (OpenSSL libcrypto). XTS is length-preserving and
// made for data at fixed positions: the tweak binds each unit to its place.
//
// Tweak (16 bytes): the unit number little-endian in bytes 0-7, the part number
// in bytes 8-11 (units over kPartSize bytes are cut into parts, since one XTS
// data unit may not exceed 2^20 cipher blocks), the domain in byte 15 so that
// records, memos and index pages under one key never share a tweak.

#include <array>
#include <cstdint>
#include <memory>

#include "unit_cipher.h"

namespace xbase {

class XtsCipher final : public UnitCipher {
 public:
  static constexpr std::size_t kKeySize = 64;  // two AES-256 keys
  static constexpr std::size_t kPartSize = 1u << 20;

  // Throws Error(InvalidArgument) when OpenSSL refuses the key (two equal halves).
  XtsCipher(const std::array<std::uint8_t, kKeySize>& key, std::uint8_t domain);
  ~XtsCipher() override;
  XtsCipher(const XtsCipher&) = delete;
  XtsCipher& operator=(const XtsCipher&) = delete;

  void encrypt(std::uint64_t unit, std::uint8_t* data, std::size_t size) const override;
  void decrypt(std::uint64_t unit, std::uint8_t* data, std::size_t size) const override;

 private:
  struct Contexts;
  void run(bool encrypting, std::uint64_t unit, std::uint8_t* data, std::size_t size) const;

  std::unique_ptr<Contexts> contexts_;
  std::uint8_t domain_;
};

}  // namespace xbase
