/*
 * Tests parseFieldList, which turns a list of "name, type, length, decimals;" entries into field
 * descriptors with upper-cased names and running offsets. Lists the program must accept are parsed
 * and checked field by field. Malformed ones must throw an Error of kind InvalidArgument.
 */
#include <gtest/gtest.h>

#include "xbase/error.h"
#include "xbase/field_list.h"

namespace xbase {
namespace {

// Expected fields as name, type letter, length, decimals and flags.
struct SpecCase {
  const char* text;
  std::vector<std::tuple<std::string, char, int, int, std::uint8_t>> fields;
};

TEST(FieldList, StationFormsParse) {
  const SpecCase cases[] = {
      {"SSN,   C, 11,0;", {{"SSN", 'C', 11, 0, 0}}},
      {"ssn,c,11,0;Score, N, 8, 2;", {{"SSN", 'C', 11, 0, 0}, {"SCORE", 'N', 8, 2, 0}}},
      {" DATE , D , 8 , 0 ; OK,L,1,0;", {{"DATE", 'D', 8, 0, 0}, {"OK", 'L', 1, 0, 0}}},
      // The content rebuild's list: a stray ")" after the decimals, and a picture field of type B.
      {"Page_No,  N,  2, 0;Passage,  N,  2, 0);Parent,   C,  1, 0);TextField,M, 10, 0);Image,    B, 10, 0);",
       {{"PAGE_NO", 'N', 2, 0, 0},
        {"PASSAGE", 'N', 2, 0, 0},
        {"PARENT", 'C', 1, 0, 0},
        {"TEXTFIELD", 'M', 10, 0, 0},
        {"IMAGE", 'W', 10, 0, 0x04}}},
      {"Q_No,     N,  2, 0 ) ;", {{"Q_NO", 'N', 2, 0, 0}}},
      {"D,D,10,0;", {{"D", 'D', 8, 0, 0}}},  // fixed widths win over the list's
      // Placement inputs: test code, "_", assessment field; only ADT tables keep such names.
      {"ead_correct,N,3,0;EAD_TRANSF_SCR,N,4,0;", {{"EAD_CORRECT", 'N', 3, 0, 0}, {"EAD_TRANSF_SCR", 'N', 4, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto fields = parseFieldList(c.text);
    ASSERT_EQ(fields.size(), c.fields.size());
    // Offsets start at 1, leaving byte 0 of the record before the first field, and each field
    // starts where the previous field's length ends.
    int offset = 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const auto& [name, type, length, decimals, flags] = c.fields[i];
      EXPECT_EQ(fields[i].name, name);
      EXPECT_EQ(fields[i].type, type);
      EXPECT_EQ(fields[i].length, length);
      EXPECT_EQ(fields[i].decimals, decimals);
      EXPECT_EQ(fields[i].flags, flags);
      EXPECT_EQ(fields[i].offset, offset);
      offset += length;
    }
  }
}

// The refused lists: missing terminator or parts, an extra part, an unknown or two-letter type,
// character length 0 or 255, a word for a length, and a name that starts with a digit, is over 128
// characters or holds a space. Also refused are names repeated in another case, decimals too many
// for the width (4,3), numeric width 21, and text after ')'.
TEST(FieldList, MalformedListsAreRefused) {
  const std::string nameOverTheLimit = std::string(129, 'N') + ",C,1,0;";
  for (const char* text : {"", ";", "SSN,C,11,0", "SSN,C,11;", "SSN,C,11,0,1;", "SSN,X,11,0;", "SSN,C,0,0;",
                           "SSN,C,255,0;", "SSN,C,eleven,0;", "1SSN,C,11,0;", nameOverTheLimit.c_str(), "A B,C,1,0;",
                           "SSN,C,11,0;ssn,N,2,0;", "N,N,4,3;", "N,N,21,0;", "SSN,C,11,0)x;", "SSN,CC,11,0;"}) {
    try {
      parseFieldList(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::InvalidArgument) << text;
    }
  }
}

}  // namespace
}  // namespace xbase
