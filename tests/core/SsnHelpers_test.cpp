/*
 * Checks the SSN text helpers: formatting into dashed pieces, removing the dashes again, and
 * turning an ID into a hexadecimal folder name, including the inputs that throw ConversionError.
 */
#include <gtest/gtest.h>

#include "core/ConversionError.h"
#include "core/SsnHelpers.h"

namespace core {
namespace {

TEST(SsnHelpers, FormatSsnCutsAndPadsThePieces) {
  // The pieces are 3, 2 and 4 characters long and padded with blanks; characters past the ninth
  // are dropped.
  EXPECT_EQ(FormatSsn("123456789"), "123-45-6789");
  EXPECT_EQ(FormatSsn("12345"), "123-45-    ");
  EXPECT_EQ(FormatSsn("1"), "1  -  -    ");
  EXPECT_EQ(FormatSsn(""), "   -  -    ");
  EXPECT_EQ(FormatSsn("12345678901"), "123-45-6789");
}

TEST(SsnHelpers, StripSsnDashesUndoesFormatSsn) {
  EXPECT_EQ(StripSsnDashes("123-45-6789"), "123456789");
  // Stripping gives back any nine-character value after formatting, letters included.
  for (const char* ssn : {"123456789", "000000001", "A1B2C3D4E"}) EXPECT_EQ(StripSsnDashes(FormatSsn(ssn)), ssn);
  EXPECT_EQ(StripSsnDashes("12"), "12");
}

TEST(SsnHelpers, OpenSessionFolderNameIsTheNumberInEightHexDigits) {
  struct Case {
    QString id;
    QString expected;
  };
  // Non-digits are skipped: 123-45-6789 gives 123456789, which is 0x075BCD15, and S 1 2 gives 12,
  // which is 0x0C. An ID with no digit at all gives an unpadded 0.
  const Case cases[] = {
      {"123-45-6789", "075BCD15"}, {"123456789", "075BCD15"}, {"000000001", "00000001"},
      {"ABCDEFGH", "0"},           {"", "0"},                 {"A-0", "00000000"},
      {"2147483647", "7FFFFFFF"},  {"00000000000000000255", "000000FF"}, {"S 1 2", "0000000C"},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenSessionFolderName(c.id), c.expected) << c.id.toStdString();
}

TEST(SsnHelpers, OpenSessionFolderNameBeyondTheIntegerRangeIsAConversionError) {
  // Values past 2147483647, such as 2147483648 or 9999999999, throw instead of wrapping.
  for (const char* id : {"2147483648", "999-99-99999", "12345678901234567890123"})
    EXPECT_THROW(OpenSessionFolderName(id), ConversionError) << id;
}

}  // namespace
}  // namespace core
