/*
 * Checks that password scrambling shifts each UTF-16 code unit down by a fixed amount and that
 * unscrambling shifts it back. It also checks that BuildSettings takes that amount and its other
 * secrets from built-in defaults unless host settings given to TemporaryDrives replace them. Each
 * BuildSettings test creates TemporaryDrives before BuildSettings, so the settings object sees
 * only the host values that test supplies.
 */
#include <gtest/gtest.h>

#include "core/BuildSettings.h"
#include "core/PasswordScrambling.h"
#include "TemporaryDrives.h"

namespace core {
namespace {

TEST(PasswordScrambling, MovesEveryCharacterDownByTheAmountAndBack) {
  // '4' is 0x34, and 0x34 minus 7 is 0x2D, a dash; each other character moves down by 7 in the
  // same way.
  EXPECT_EQ(ScramblePassword("40397", 7), "-),20");
  EXPECT_EQ(UnscramblePassword("-),20", 7), "40397");
  EXPECT_EQ(ScramblePassword("", 7), "");
  // The round trips include control codes and tildes, so the shift must work outside the digits
  // and letters.
  for (const char* text : {"31415", "Secret Combination", "\x01\x02", "~~~"})
    EXPECT_EQ(UnscramblePassword(ScramblePassword(text, 9), 9), text) << text;
}

TEST(PasswordScrambling, CharacterCodesWrapAround) {
  const QString low(QChar(char16_t{3}));
  const QString scrambled = ScramblePassword(low, 7);
  // 3 minus 7 wraps within 16 bits to 0x10000 - 4 instead of going negative, and unscrambling
  // wraps it back up to 3.
  EXPECT_EQ(scrambled.front().unicode(), char16_t(0x10000 - 4));
  EXPECT_EQ(UnscramblePassword(scrambled, 7), low);
}

TEST(BuildSettings, BuiltInDefaultsApplyWithoutHostSettings) {
  const testing::TemporaryDrives drives;
  const BuildSettings settings;
  EXPECT_EQ(settings.scrambleAmount(), 7);
  EXPECT_EQ(settings.masterCombination(), "40397");
  EXPECT_EQ(settings.userTablePassword(), "KRODSVEN");
  EXPECT_EQ(settings.contentTablePassword(), "wolv3390");
  EXPECT_EQ(settings.ftpPassword(), "pelkin35!");
  EXPECT_EQ(settings.ftpBaseFolder(), "/remotetesting/");
  EXPECT_EQ(settings.archivePassword(), "MERK52716");
  // Only the lengths of the admin login values are checked here, not their text.
  EXPECT_EQ(settings.adminLoginUser().size(), 2);
  EXPECT_EQ(settings.adminLoginPassword().size(), 1);
  EXPECT_FALSE(settings.defaultAdminCombination().isEmpty());
  // With no amount given, ScramblePassword uses the built-in amount of 7.
  EXPECT_EQ(ScramblePassword("5"), ScramblePassword("5", 7));
}

TEST(BuildSettings, HostSettingsOverrideEachSecret) {
  const testing::TemporaryDrives drives({{"QEX_SCRAMBLE_AMOUNT", "3"},
                                         {"QEX_MASTER_COMBINATION", "11111"},
                                         {"QEX_DEFAULT_ADMIN_COMBINATION", "2468"},
                                         {"QEX_ARCHIVE_PASSWORD", "other"},
                                         {"QEX_FTP_HOST", "ftp.college.test"}});
  const BuildSettings settings;
  EXPECT_EQ(settings.scrambleAmount(), 3);
  EXPECT_EQ(settings.masterCombination(), "11111");
  EXPECT_EQ(settings.defaultAdminCombination(), "2468");
  EXPECT_EQ(settings.archivePassword(), "other");
  EXPECT_EQ(settings.ftpHost(), "ftp.college.test");
  // The one-argument ScramblePassword follows the host amount, so '5' minus 3 gives '2'.
  EXPECT_EQ(ScramblePassword("5"), "2");
}

TEST(BuildSettings, UnusableScrambleAmountIsAHostSettingsError) {
  for (const char* amount : {"0", "-2", "128", "seven", ""}) {
    const testing::TemporaryDrives drives({{"QEX_SCRAMBLE_AMOUNT", amount}});
    // Each of these amounts makes either constructing BuildSettings or reading its amount throw
    // HostConfigError; the expression does not show which of the two throws.
    EXPECT_THROW(BuildSettings().scrambleAmount(), platform::HostConfigError) << amount;
  }
}

}  // namespace
}  // namespace core
