#pragma once
// FPT memo file layout (FoxPro). All integers BIG-endian.
//
// File header (512 bytes)
//   OFFSET SIZE DESCRIPTION
//   0      4    next free block: where the next appended memo goes
//   4      2    unused
//   6      2    block size in bytes; we create files with 64
//   8      504  unused (zero; some engines put a signature here)
// The header occupies the first ceil(512 / block size) blocks.
// Memo block, at block number * block size:
//   0      4    type: 0 picture/binary, 1 text, 2 object
//   4      4    length of the data in bytes
//   8      ...  data, padded to a whole number of blocks
// A DBF memo pointer (10 right-aligned ASCII digits, or 4 bytes little-endian in
// Visual FoxPro tables) holds the block number; blanks or 0 mean no memo.
//
// Rewriting a memo reuses its blocks when the new text fits them, otherwise the
// memo goes to the next free block. New blocks are written before the header's
// next-free pointer, and both before the record that points at them, so a crash
// leaves at worst unused blocks. In shared mode the next-free pointer is re-read
// under locks on two bytes of the memo file: kAllocationLock, where FoxPro-family
// engines that lock high put it, and kHeaderLock (the pointer's own first byte),
// where others do; both are taken so that neither kind hands out our blocks.

#include <cstdint>

namespace xbase::fpt {

constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kOffsetNextFree = 0;
constexpr std::size_t kOffsetBlockSize = 6;
constexpr std::uint16_t kDefaultBlockSize = 64;

constexpr std::size_t kBlockHeaderSize = 8;
constexpr std::uint32_t kTypePicture = 0;
constexpr std::uint32_t kTypeText = 1;
constexpr std::uint32_t kTypeObject = 2;

constexpr std::uint64_t kAllocationLock = 0x7FFFFFFE;
constexpr std::uint64_t kHeaderLock = 0;

}  // namespace xbase::fpt
