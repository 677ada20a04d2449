/*
 * Inline helpers that read and write 16-, 32- and 64-bit unsigned integers at a byte pointer, in
 * little- or big-endian order, one byte at a time so no alignment is needed. The caller must make
 * sure the 2, 4 or 8 bytes exist.
 */
#pragma once
// Little- and big-endian integer encoding; the only place that knows byte order.

#include <cstdint>
#include <cstring>

namespace xbase::bytes {

// The bytes are promoted to int before shifting, so p[1] << 8 cannot overflow; bytes 0x34, 0x12
// give 0x1234.
inline std::uint16_t getLe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t getLe32(const std::uint8_t* p) {
  // Each byte is widened to 32 bits first, since shifting an int-promoted byte by 24 could
  // overflow a signed int.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t getLe64(const std::uint8_t* p) {
  // Built from two 32-bit reads: the low word at p, the high word at p + 4.
  return static_cast<std::uint64_t>(getLe32(p)) | (static_cast<std::uint64_t>(getLe32(p + 4)) << 32);
}
inline std::uint16_t getBe16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
inline std::uint32_t getBe32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}
inline std::uint64_t getBe64(const std::uint8_t* p) {
  return (static_cast<std::uint64_t>(getBe32(p)) << 32) | static_cast<std::uint64_t>(getBe32(p + 4));
}

inline void putLe16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void putLe32(std::uint8_t* p, std::uint32_t v) {
  // Byte i takes bits 8i to 8i+7, so 0x12345678 is written 78 56 34 12.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void putLe64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void putBe16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}
inline void putBe32(std::uint8_t* p, std::uint32_t v) {
  // The shift counts down from 24, putting the most significant byte first: 0x12345678 is written
  // 12 34 56 78.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
inline void putBe64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (56 - 8 * i));
}

}  // namespace xbase::bytes
