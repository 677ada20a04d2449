// The rules of the registration screens and the ATB dialog, case by case.

#include <gtest/gtest.h>

#include "intake/IDForm.h"
#include "intake/RegistrationRules.h"

namespace {

// Checks the registration and ATB rule functions directly, without building any screen. Each test
// feeds a table or a few literal inputs to one intake function and compares the result, naming the
// failing input through the streamed message or SCOPED_TRACE. The rules covered are street
// acceptance, telephone formatting, the student ID picture, ATB ID completeness and blanks, the
// choices text and four-digit profile IDs.
TEST(RegistrationRules, AStreetMayHoldQuotationMarksOrCommasButNotBoth) {
  const struct {
    const char* street;
    bool accepted;
  } cases[] = {
      {"418 ELM ST", true},
      {"418 ELM ST, APT 2", true},
      {"THE \"OLD MILL\" APTS", true},
      {"\"OLD MILL\", APT 2", false},
      {",\"", false},
      {"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(intake::StreetAccepted(QLatin1String(c.street)), c.accepted) << c.street;
}

// Ten spaces still get the brackets and dash. Six digits fill the area code and exchange and leave
// the last four positions blank.
TEST(RegistrationRules, TheTelephoneKeepsItsBracketsAndDashWhateverWasTyped) {
  EXPECT_EQ(intake::TelephoneText(QStringLiteral("6085550199")), QStringLiteral("(608)555-0199"));
  EXPECT_EQ(intake::TelephoneText(QString(10, QLatin1Char(' '))), QStringLiteral("(   )   -    "));
  EXPECT_EQ(intake::TelephoneText(QStringLiteral("608555")), QStringLiteral("(608)555-    "));
}

TEST(RegistrationRules, StudentIdPictureFollowsTypeAndSize) {
  EXPECT_EQ(intake::StudentIdPicture({false, 8}), QStringLiteral("99999999"));
  EXPECT_EQ(intake::StudentIdPicture({true, 12}), QStringLiteral("!!!!!!!!!!!!"));
}

// A single blank anywhere makes an ID incomplete, and so does an empty string.
TEST(AtbRules, AnIdIsCompleteWithFourCharactersAndIncompleteWithABlank) {
  const struct {
    const char* id;
    bool complete;
    bool blank;
  } cases[] = {
      {"0417", true, false}, {"041 ", false, true}, {" 417", false, true}, {"    ", false, true}, {"", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(intake::AtbIdComplete(QLatin1String(c.id)), c.complete);
    EXPECT_EQ(intake::AtbIdHasBlank(QLatin1String(c.id)), c.blank);
  }
}

TEST(AtbRules, TheChoicesAreRecordedWithAZeroBeforeEachIndex) {
  // Each index becomes two characters, a zero then the digit, so {2,1,0} gives 02, 01 and 00.
  EXPECT_EQ(intake::AtbChoicesText({2, 1, 0}), QStringLiteral("020100"));
  EXPECT_EQ(intake::AtbChoicesText({0, 0, 6}), QStringLiteral("000006"));
}

TEST(AtbRules, ProfileIdsArePaddedToFourDigitsAndOthersLeftToTheProctor) {
  const struct {
    const char* profile;
    const char* shown;
  } cases[] = {{"12", "0012"}, {" 345 ", "0345"}, {"9999", "9999"}, {"12345", "    "}, {"A12", "    "}, {"", "    "}};
  // Surrounding spaces are trimmed before padding, so " 345 " becomes 0345. Five digits, a letter
  // or an empty profile all give four spaces.
  for (const auto& c : cases) EXPECT_EQ(intake::AtbFourDigits(QLatin1String(c.profile)), QLatin1String(c.shown)) << c.profile;
}

}  // namespace
