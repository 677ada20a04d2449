/*
 * Tests the codec helpers that turn numbers and logicals into stored field text and back.
 * formatNumber right-aligns a value in a width with fixed decimals and returns no value when it
 * does not fit. readNumber reads stored text leniently, like VAL. parseNumber and parseLogical
 * check user text strictly.
 */
#include <gtest/gtest.h>

#include "../src/xbase/field_codec.h"

namespace xbase {
namespace {

// -0.001 at 2 decimals prints as an unsigned zero, and 2.5 at zero decimals gives "  2" here,
// unlike STR(2.5, 1) in the expression tests, which gives "3".
TEST(FieldCodec, NumbersAreRightAlignedWithTheirDecimals) {
  struct Case {
    double value;
    int length, decimals;
    const char* text;
  };
  const Case cases[] = {
      {0, 8, 2, "    0.00"},   {-0.01, 8, 2, "   -0.01"}, {99999.99, 8, 2, "99999.99"}, {-9999.99, 8, 2, "-9999.99"},
      {3.14159, 6, 1, "   3.1"}, {42, 3, 0, " 42"},       {-12.5, 6, 1, " -12.5"},    {-0.001, 5, 2, " 0.00"},
      {2.5, 3, 0, "  2"},        {1234, 4, 0, "1234"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(codec::formatNumber(c.value, c.length, c.decimals), std::optional<std::string>(c.text)) << c.value;
  }
}

// The sign counts toward the width, so -1000 does not fit in 4. Infinity is refused outright.
TEST(FieldCodec, NumbersThatDoNotFitAreRefused) {
  EXPECT_FALSE(codec::formatNumber(12345, 4, 0));
  EXPECT_FALSE(codec::formatNumber(100000, 8, 2));
  EXPECT_FALSE(codec::formatNumber(-1000, 4, 0));
  EXPECT_FALSE(codec::formatNumber(1.0 / 0.0, 10, 0));
}

// Blank or asterisk-filled text reads as 0, and reading stops at the first character that cannot
// continue the number: "1e308e" gives 1.
TEST(FieldCodec, StoredNumbersReadLikeVal) {
  EXPECT_EQ(codec::readNumber("        "), 0);
  EXPECT_EQ(codec::readNumber("  -12.5"), -12.5);
  EXPECT_EQ(codec::readNumber("****"), 0);
  EXPECT_EQ(codec::readNumber(" 12abc"), 12);
  EXPECT_EQ(codec::readNumber("1e308e"), 1);
}

// parseNumber allows surrounding blanks but nothing else around one number. parseLogical gives
// 'T', 'F', or ' ' for blank or '?', and no value for other text. readLogical counts 'y' as true
// and '?' as false.
TEST(FieldCodec, TextToNumberAndLogical) {
  EXPECT_EQ(codec::parseNumber(" 12.50 "), 12.5);
  EXPECT_EQ(codec::parseNumber("-3"), -3);
  EXPECT_FALSE(codec::parseNumber("12a"));
  EXPECT_FALSE(codec::parseNumber("."));
  EXPECT_FALSE(codec::parseNumber("1.2.3"));
  EXPECT_EQ(codec::parseLogical("t"), 'T');
  EXPECT_EQ(codec::parseLogical("N"), 'F');
  EXPECT_EQ(codec::parseLogical(""), ' ');
  EXPECT_EQ(codec::parseLogical("?"), ' ');
  EXPECT_FALSE(codec::parseLogical("maybe"));
  EXPECT_TRUE(codec::readLogical('y'));
  EXPECT_FALSE(codec::readLogical('?'));
}

}  // namespace
}  // namespace xbase
