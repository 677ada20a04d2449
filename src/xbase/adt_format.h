#pragma once
// ADT data file layout: the DBF layout (dbf_format.h) with its own version byte
// and an extension after the field list. All integers little-endian.
//
// File header
//   OFFSET SIZE DESCRIPTION
//   0      1    version kVersion (0xAD); no xBase engine uses it, so they refuse
//               the file instead of misreading it
//   1      31   as in a DBF header (update date, record count, header length,
//               record length, table flags: 0x01 the structural .adi exists)
//   32     32n  field descriptors, as in a DBF header; the name holds the first
//               10 characters of the field's name, the name list the whole name
//   32+32n 1    0x0D, the end of the field list
//   E      96   ADT extension, E = 33 + 32n:
//     E+0    8    magic "QEXADT1" and a NUL
//     E+8    2    format version: kFormatVersion; kFormatVersionShortNames for
//                 tables written before names could be longer than 10 characters
//     E+10   2    flags: kFlagEncrypted
//     E+12   1    salt length, kSaltSize
//     E+13   3    reserved, zero
//     E+16   16   salt (random per table; zero when not encrypted)
//     E+32   4    PBKDF2 iteration count (0 when not encrypted)
//     E+36   32   password check: HMAC-SHA256 under the check key of kCheckText
//                 (zero when not encrypted)
//     E+68   2    length L of the name list (0 in format 1)
//     E+70   26   reserved, zero
//   E+96   L    name list (format 2 only): per field, in descriptor order, one
//               byte with the name's length (1 to kMaxNameLength), then the name
//   The header length (offset 8) is E + 96 + L; records follow as in a DBF file.
//
// Encrypted tables: PBKDF2-HMAC-SHA256(password, salt, iterations) gives 96
// bytes: 64 for AES-256-XTS (xts_cipher.h), 32 for the password check. Every
// record, deleted flag included, is one XTS unit (tweak: record number, domain
// kDomainRecord); records are at least 16 bytes (a filler field kPadFieldName
// makes up a shorter layout). Memo data in the .adm file (the FPT layout,
// fpt_format.h) is one unit per memo (tweak: its first block number, domain
// kDomainMemo), padded to 16 bytes; the block headers stay in clear. Pages of
// the .adi index are units of their own (tweak: page number, domain kDomainPage).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace xbase::adt {

constexpr std::uint8_t kVersion = 0xAD;

constexpr std::size_t kExtensionSize = 96;
constexpr std::string_view kMagic{"QEXADT1\0", 8};
constexpr std::uint16_t kFormatVersion = 2;
constexpr std::uint16_t kFormatVersionShortNames = 1;  // names only in the descriptors
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kCheckSize = 32;

constexpr std::size_t kOffsetMagic = 0;
constexpr std::size_t kOffsetFormatVersion = 8;
constexpr std::size_t kOffsetFlags = 10;
constexpr std::size_t kOffsetSaltLength = 12;
constexpr std::size_t kOffsetSalt = 16;
constexpr std::size_t kOffsetIterations = 32;
constexpr std::size_t kOffsetCheck = 36;
constexpr std::size_t kOffsetNameListLength = 68;

// Long enough for every name the station's tables use (placement inputs are a
// test code, "_" and an assessment field); a DBF descriptor holds only 10.
constexpr std::size_t kMaxNameLength = 128;

// Enough to slow down guessing, little enough that opening a table stays quick:
// the station opens content tables many times per visit.
constexpr std::uint32_t kDefaultIterations = 20000;
// Above this a header is taken as damaged rather than spending minutes on it.
constexpr std::uint32_t kMaxIterations = 10'000'000;

constexpr std::string_view kCheckText = "QEX ADT password check";

constexpr std::uint8_t kDomainRecord = 1;
constexpr std::uint8_t kDomainMemo = 2;
constexpr std::uint8_t kDomainPage = 3;

constexpr std::string_view kPadFieldName = "_ADTPAD";

constexpr std::string_view kDataExtension = "adt";
constexpr std::string_view kMemoExtension = "adm";
constexpr std::string_view kIndexExtension = "adi";

}  // namespace xbase::adt
