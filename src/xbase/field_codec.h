#pragma once
// Field values as stored in a record: xBase padding and number formatting.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/field.h"
#include "xbase/value.h"

namespace xbase::codec {

// N/F text: the value rounded to `decimals`, right-aligned in `length`. A value
// that does not fit gives nothing: where xBase would store asterisks (and lose
// the value without a word) the table refuses the assignment instead.
std::optional<std::string> formatNumber(double value, int length, int decimals);

// Reads N/F text the way xBase VAL does: leading blanks skipped, the longest
// numeric prefix taken; a field of blanks (never assigned) or garbage reads as 0.
double readNumber(std::string_view text);

// A whole text that is a number (blanks around allowed), or nothing.
std::optional<double> parseNumber(std::string_view text);

// L bytes: T t Y y are true, everything else (F N blank ?) false.
bool readLogical(char c);
// Text for an L field: "T" "F" "Y" "N" (any case), "?" or "" / blank.
std::optional<char> parseLogical(std::string_view text);

std::string trim(std::string_view text);
std::string padRight(std::string_view text, std::size_t length);

// The binary numeric types of Visual FoxPro tables.
double readBinaryNumber(FieldKind kind, const std::uint8_t* bytes);
void writeBinaryNumber(FieldKind kind, double value, std::uint8_t* bytes);
Date readDateTimeDate(const std::uint8_t* bytes);

}  // namespace xbase::codec
