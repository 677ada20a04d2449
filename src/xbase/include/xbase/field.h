#pragma once
// A field of a DBF table as its descriptor gives it, and what kind of value it holds.

#include <cstdint>
#include <string>

namespace xbase {

// How the engine reads and writes a field, derived from its type letter and width.
enum class FieldKind {
  Character,   // C: text padded with blanks
  Numeric,     // N, F: right-aligned decimal text
  Date,        // D: "YYYYMMDD" or eight blanks
  Logical,     // L: T/F (Y/N read too), blank or "?" when never assigned
  Memo,        // M: text in the memo file
  BinaryMemo,  // W, G, P, and B of width 10 or 4: bytes in the memo file
  Integer,     // I: 4-byte little-endian integer
  Double,      // B of width 8: little-endian IEEE double
  Currency,    // Y: 8-byte little-endian integer, ten-thousandths
  DateTime,    // T: 4-byte julian day and 4-byte milliseconds of the day
  Raw,         // anything else that may be carried but not interpreted (VFP _NullFlags)
};

struct FieldDef {
  std::string name;        // as stored (upper case for what we create)
  char type = 'C';         // type letter as stored
  int length = 0;          // width in the record
  int decimals = 0;
  std::uint8_t flags = 0;  // descriptor byte 18: 0x01 system, 0x02 nullable, 0x04 binary
  int offset = 0;          // position in the record; 0 is the deleted flag

  FieldKind kind() const;
  bool isMemo() const { return kind() == FieldKind::Memo || kind() == FieldKind::BinaryMemo; }
};

FieldKind fieldKindOf(char type, int length);
inline FieldKind FieldDef::kind() const { return fieldKindOf(type, length); }

}  // namespace xbase
