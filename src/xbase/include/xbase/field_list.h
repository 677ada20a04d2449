#pragma once
// Field lists as the station writes them for table creation:
//   "SSN,   C, 11,0;NOTE,M,10,0;"
// name, type letter, width and decimals, blanks allowed around every part, each
// field ended by ";".
//
// The content-table rebuild carries a stray ")" after the decimals of most of
// its fields ("Passage,  N,  2, 0);"). The database engine that list was written
// for accepted it, so a ")" (with blanks around it) between the decimals and the
// ";" is ignored. Anything else out of place is an InvalidArgument error.
//
// Names: 1 to 128 characters, a letter first, then letters, digits and "_";
// stored in upper case. An ADT table keeps them whole; a DBF table's descriptor
// holds 10 characters, so creating a DBF table with a longer name is refused.
//
// Type letters: C N F D L M as themselves; "B" (the station's picture field) and
// "W" become a binary memo, written as type W with the binary flag 0x04 as
// FoxPro-family engines store pictures; "G" and "P" likewise stay binary memos
// under their own letters. Widths of D, L and memo fields are fixed (8, 1, 10)
// whatever the list says; C is 1..254, N and F 1..20 with decimals below width.

#include <string_view>
#include <vector>

#include "xbase/field.h"

namespace xbase {

// Throws Error(InvalidArgument) naming the field and what is wrong with it.
std::vector<FieldDef> parseFieldList(std::string_view text);

// Checks and normalises fields for a new table (upper-case names, fixed widths,
// offsets); the same rules as parseFieldList. Throws Error(InvalidArgument).
std::vector<FieldDef> normaliseNewFields(std::vector<FieldDef> fields);

}  // namespace xbase
