/*
 * Pins the blank-only, one-based text helpers. Trimming touches only spaces, and padding or
 * repeating with a width of zero or less yields nothing. Substring and insertion positions count
 * from one. Hex parsing returns a value, gives 0 for some foreign text, or throws ConversionError.
 */
#include <gtest/gtest.h>

#include "core/ConversionError.h"
#include "core/TextHelpers.h"

namespace core {
namespace {

// Tabs count as text, so no trimming function removes them.
TEST(TextHelpers, TrimmingTouchesBlanksOnly) {
  struct Case {
    QString text, allTrim, rightTrim;
    bool empty;
  };
  const Case cases[] = {
      {"   ", "", "", true},
      {"", "", "", true},
      {"  ab c  ", "ab c", "  ab c", false},
      {"\tab\t", "\tab\t", "\tab\t", false},
      {"x", "x", "x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AllTrim(c.text), c.allTrim) << c.text.toStdString();
    EXPECT_EQ(StripBlanks(c.text), c.allTrim) << c.text.toStdString();
    EXPECT_EQ(RightTrim(c.text), c.rightTrim) << c.text.toStdString();
    EXPECT_EQ(IsEmptyText(c.text), c.empty) << c.text.toStdString();
  }
}

// Both pads cut a longer text down to its leftmost characters, and a width of zero or less gives
// "".
TEST(TextHelpers, PaddingGivesExactlyTheWidth) {
  struct Case {
    QString text;
    int width;
    QString left, right;
  };
  const Case cases[] = {
      {"ABCDE", 3, "ABC", "ABC"},   {"AB", 4, "  AB", "AB  "}, {"ABC", 3, "ABC", "ABC"},
      {"", 2, "  ", "  "},          {"AB", 0, "", ""},         {"AB", -1, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PadLeft(c.text, c.width), c.left) << c.text.toStdString() << " " << c.width;
    EXPECT_EQ(PadRight(c.text, c.width), c.right) << c.text.toStdString() << " " << c.width;
  }
}

TEST(TextHelpers, ReplicateAndSpace) {
  EXPECT_EQ(Replicate(u'*', 3), "***");
  EXPECT_EQ(Replicate(u'*', 0), "");
  EXPECT_EQ(Replicate(u'*', -2), "");
  EXPECT_EQ(Space(2), "  ");
  EXPECT_EQ(Space(-1), "");
}

TEST(TextHelpers, StripLeadingAndRemoveChar) {
  EXPECT_EQ(StripLeading("000120", u'0'), "120");
  EXPECT_EQ(StripLeading("0000", u'0'), "");
  EXPECT_EQ(StripLeading("  a ", u' '), "a ");
  EXPECT_EQ(RemoveChar("123-45-6789", u'-'), "123456789");
  EXPECT_EQ(RemoveChar("---", u'-'), "");
  EXPECT_EQ(RemoveChar("abc", u'-'), "abc");
}

// Position 0 acts as 1, a length of zero or less runs to the end, and a start past the end gives
// "".
TEST(TextHelpers, SubTextCountsFromOne) {
  struct Case {
    QString text;
    int from, length;
    QString expected;
  };
  const Case cases[] = {
      {"ABCDEF", 2, 3, "BCD"}, {"ABCDEF", 5, 10, "EF"}, {"ABCDEF", 7, 1, ""}, {"ABCDEF", 3, 0, "CDEF"},
      {"ABCDEF", 3, -4, "CDEF"}, {"ABCDEF", 1, 6, "ABCDEF"}, {"ABCDEF", 0, 2, "AB"}, {"", 1, 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SubText(c.text, c.from, c.length), c.expected) << c.from << "," << c.length;
}

// Count 0 only inserts, as with "-" before the fourth character. A count past the end deletes the
// rest, a position past the end appends, and position 0 prepends.
TEST(TextHelpers, StuffTextDeletesThenInserts) {
  struct Case {
    QString text;
    int position, count;
    QString insertion, expected;
  };
  const Case cases[] = {
      {"123456789", 4, 0, "-", "123-456789"}, {"ABCDEF", 2, 2, "xy", "AxyDEF"}, {"ABCDEF", 5, 10, "!", "ABCD!"},
      {"ABC", 4, 1, "D", "ABCD"},             {"ABC", 9, 1, "D", "ABCD"},      {"ABC", 0, 2, ">", ">ABC"},
      {"ABC", 2, 1, "", "AC"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StuffText(c.text, c.position, c.count, c.insertion), c.expected) << c.text.toStdString() << c.position;
}

// The sign stays inside the padded text, so -5 at width 3 becomes "0-5"; a text longer than the
// width is kept whole.
TEST(TextHelpers, StrZeroPutsZerosInFrontOfTheWholeText) {
  EXPECT_EQ(StrZero(-5, 3), "0-5");
  EXPECT_EQ(StrZero(7, 3), "007");
  EXPECT_EQ(StrZero(1, 4), "0001");
  EXPECT_EQ(StrZero(12345, 3), "12345");
  EXPECT_EQ(StrZero(0, 0), "0");
}

// A "$" prefix, lower case and blanks anywhere are accepted, so "  1 F  " gives 31; a "0x" prefix,
// a sign or a non-hex letter gives 0.
TEST(TextHelpers, HexToIntReadsHexadecimalAndGivesZeroForForeignCharacters) {
  struct Case {
    QString text;
    int expected;
  };
  const Case cases[] = {
      {"075BCD15", 123456789}, {"$FF", 255}, {"ff", 255}, {"  1 F  ", 31}, {"00000001", 1},
      {"7FFFFFFF", 2147483647}, {".", 0}, {"..", 0}, {"12G4", 0}, {"0x1F", 0}, {"-1", 0}, {"TEMP", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HexToInt(c.text), c.expected) << c.text.toStdString();
}

// "80000000" is one past the largest int, "7FFFFFFF", so it throws, as does text with no digits at
// all.
TEST(TextHelpers, HexToIntFailsWithAConversionErrorOutOfRangeOrWithoutDigits) {
  for (const char* text : {"80000000", "FFFFFFFF", "123456789ABCDEF01", "", "$", "1$2", "$$1"})
    EXPECT_THROW(HexToInt(text), ConversionError) << text;
}

}  // namespace
}  // namespace core
