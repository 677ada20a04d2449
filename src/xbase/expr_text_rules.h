#pragma once
// The xBase rules for character values that expressions apply: comparison under
// SET EXACT OFF, STR formatting, VAL and CTOD reading, DESCEND's byte inversion.

#include <string>
#include <string_view>

#include "xbase/value.h"

namespace xbase::expr {

// Three-way comparison of SET EXACT OFF (unsigned bytes): the common prefix
// decides; when it is equal, a longer right side makes the left smaller and
// anything else counts as equal, so "ABC" vs "AB" is 0 and "AB" vs "ABC" is -1.
int compareText(std::string_view left, std::string_view right);

// Appends STR(n, length, decimals): right-aligned, rounded half away from zero,
// `length` asterisks when the number does not fit (or has more than 15 digits).
// REQUIRES: 1 <= length, 0 <= decimals.
void appendStr(std::string& out, double number, int length, int decimals);

// Appends DTOS(date): "YYYYMMDD", eight blanks for the empty date.
void appendDtos(std::string& out, const Date& date);

// VAL: leading blanks, an optional sign, digits and one decimal point; reading
// stops at the first other character; no digits give 0.
double parseVal(std::string_view text);

// CTOD in the American order "mm/dd/yyyy" (any non-digit separates; a year of
// one or two digits is in the 1900s). Blank or invalid text gives the empty date.
Date parseCtod(std::string_view text);

// DESCEND of a character value: each byte b becomes (256 - b) mod 256, in place.
void descendBytes(char* begin, char* end);

// A C field or value is empty when it holds only blanks, tabs, CRs and LFs.
bool isBlankText(std::string_view text);

}  // namespace xbase::expr
