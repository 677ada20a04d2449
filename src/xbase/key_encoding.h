#pragma once
// How index keys are made from values: the bytes stored in CDX/IDX trees, whose
// unsigned byte order is the key order.

#include <cstdint>
#include <string>
#include <string_view>

#include "xbase/value.h"

namespace xbase {

enum class KeyType { Character, Numeric, Date, Logical };

KeyType keyTypeOf(ValueType type);
// Numeric, date and logical keys have fixed lengths; a character key is as long as
// its expression's result.
int fixedKeyLength(KeyType type);  // 0 for Character

// The byte that pads a key and that compact leaves leave out at its end.
inline char keyPadByte(KeyType type) { return type == KeyType::Character ? ' ' : '\0'; }

// An 8-byte big-endian double whose bytes sort like the numbers: the sign bit
// flipped for positive numbers (and zero), every bit inverted for negative ones.
std::string encodeNumericKey(double value);
double decodeNumericKey(std::string_view key);

// `value` as a key of `type` and `length`: character values are cut or blank-padded,
// dates are the numeric key of their Julian day (0 for the empty date), logicals "T"/"F".
// Throws Error(InvalidArgument) when the value's type does not fit.
std::string encodeKey(const Value& value, KeyType type, int length);

// A readable form for dumps and messages: character keys as text without trailing
// blanks, numeric keys as numbers, dates as YYYYMMDD.
std::string describeKey(std::string_view key, KeyType type);

}  // namespace xbase
