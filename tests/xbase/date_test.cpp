/*
 * Checks three things about Date. Eight-digit DTOS text survives a round trip, including leap days
 * and the first and last years. Malformed or blank text gives the empty date, whose DTOS is eight
 * blanks. Julian numbers count whole days across February.
 */
#include <gtest/gtest.h>

#include "xbase/value.h"

namespace xbase {
namespace {

TEST(Date, DtosRoundTripsAcrossCalendarEdges) {
  for (const char* text : {"19000101", "19000228", "20000229", "20241231", "20261215", "99991231", "00010101"}) {
    EXPECT_EQ(Date::fromDtos(text).dtos(), text);
  }
}

TEST(Date, InvalidOrBlankTextIsTheEmptyDate) {
  // "19000229" is rejected because 1900 is not a leap year; short, dashed or letter text is
  // rejected too.
  for (const char* text : {"        ", "19000229", "20261301", "2026121", "2026-1-1", "abcdefgh", ""}) {
    EXPECT_TRUE(Date::fromDtos(text).empty()) << text;
  }
  EXPECT_EQ(Date{}.dtos(), "        ");
}

TEST(Date, ConsecutiveDaysHaveConsecutiveNumbers) {
  EXPECT_EQ(Date::fromYmd(2024, 3, 1).julian - Date::fromYmd(2024, 2, 28).julian, 2);
  EXPECT_EQ(Date::fromYmd(2023, 3, 1).julian - Date::fromYmd(2023, 2, 28).julian, 1);
  EXPECT_LT(Date::fromYmd(1999, 12, 31), Date::fromYmd(2000, 1, 1));
}

}  // namespace
}  // namespace xbase
