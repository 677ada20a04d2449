/*
 * Checks MaskedEdit's picture masks: typed characters fill only the editable positions, fixed
 * characters show but are skipped and left out of value(), and unfilled positions read as spaces
 * in both the display and the value. It also covers the cursor after a preset value, upper-casing
 * without a picture, and taking the picture off.
 */
#include "widgets/MaskedEdit.h"

#include <gtest/gtest.h>

#include <QTest>

namespace widgets {
namespace {

// One parameterised case: the picture to set, an optional preset value, the keys typed, and the
// expected displayText() and value().
struct TypingCase {
  const char* name;
  QString picture;
  QString preset;  // setValue before typing
  QString typed;
  QString display;
  QString value;
};

class MaskedTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(MaskedTyping, FixedCharactersAreShownAndSkippedAndKeptOutOfTheValue) {
  const TypingCase& c = GetParam();
  MaskedEdit edit;
  edit.setPictureMask(c.picture);
  // Without a preset the cursor is put at 0 before typing; with one, setValue leaves the cursor
  // after the preset itself.
  if (c.preset.isEmpty()) {
    edit.setCursorPosition(0);
  } else {
    edit.setValue(c.preset);
  }
  QTest::keyClicks(&edit, c.typed);
  EXPECT_EQ(edit.displayText(), c.display);
  EXPECT_EQ(edit.value(), c.value);
}

// In IdLettersRefusedInDigitPlaces the leading x takes 1, the digit places refuse A and B, and 2
// fills the next place, so the value is 12 followed by seven spaces for the nine editable places.
// In FixedCharactersThatQtMasksReserve the A is a fixed character of this picture, not a letter
// place.
INSTANTIATE_TEST_SUITE_P(
    LoginPatterns, MaskedTyping,
    ::testing::Values(
        TypingCase{"IdDigits", "x99-99-9999", "", "123456789", "123-45-6789", "123456789"},
        TypingCase{"IdLeadingLetter", "x99-99-9999", "", "A12345678", "A12-34-5678", "A12345678"},
        TypingCase{"IdLettersRefusedInDigitPlaces", "x99-99-9999", "", "1AB2", "12 -  -    ", "12       "},
        TypingCase{"IdTypedDashesSkipped", "x99-99-9999", "", "123-45-6789", "123-45-6789", "123456789"},
        TypingCase{"IdPartlyFilled", "x99-99-9999", "", "12345", "123-45-    ", "12345    "},
        TypingCase{"IdWithoutDashes", "x99999999", "", "Z87654321", "Z87654321", "Z87654321"},
        TypingCase{"PrefaceLettersThenDigits", "xx9999999", "AB", "1234567", "AB1234567", "AB1234567"},
        TypingCase{"PrefaceDigitsKeepTheStandardPattern", "x99-99-9999", "12", "3456789", "123-45-6789",
                   "123456789"},
        TypingCase{"BirthDate", "mm/dd/yyyy", "", "10231972", "10/23/1972", "10231972"},
        TypingCase{"BirthDateTypedSlashesSkipped", "mm/dd/yyyy", "", "01/01/1970", "01/01/1970", "01011970"},
        TypingCase{"UpperCasePosition", "!!-9", "", "ab3", "AB-3", "AB3"},
        TypingCase{"LetterPositions", "aa9", "", "1xy2", "xy2", "xy2"},
        TypingCase{"FixedCharactersThatQtMasksReserve", "9A9", "", "12", "1A2", "12"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The cursor goes after the preset value and past any fixed character right after it. For example,
// 123 in x99-99-9999 fills indexes 0 to 2 and the dash at 3 is skipped, so the cursor stands at 4.
TEST(MaskedEdit, PresetValueLeavesTheCursorAfterIt) {
  MaskedEdit edit;
  edit.setPictureMask("xxx999999");
  edit.setValue("QX");
  EXPECT_EQ(edit.cursorPosition(), 2);
  edit.setPictureMask("x99-99-9999");
  edit.setValue("123");
  EXPECT_EQ(edit.cursorPosition(), 4) << "past the dash that follows the third position";
}

// Upper-casing and maxLength work without a picture: of the 34 typed characters only 31 are kept,
// and value() equals the text. Turning upper-casing off lets lower case through again.
TEST(MaskedEdit, UpperCaseFieldWithoutPicture) {
  MaskedEdit edit;
  edit.setUpperCase(true);
  edit.setMaxLength(31);
  QTest::keyClicks(&edit, "o'neil-smith de la cruz 1234567890");
  EXPECT_EQ(edit.text(), "O'NEIL-SMITH DE LA CRUZ 1234567");
  EXPECT_EQ(edit.value(), edit.text());

  edit.setUpperCase(false);
  edit.clear();
  QTest::keyClicks(&edit, "ab");
  EXPECT_EQ(edit.text(), "ab");
}

// An empty picture removes the mask, so letters and dashes are all kept and value() is the plain
// text.
TEST(MaskedEdit, TakingThePictureOffMakesAFreeField) {
  MaskedEdit edit;
  edit.setPictureMask("999");
  edit.setPictureMask({});
  QTest::keyClicks(&edit, "a-1");
  EXPECT_EQ(edit.text(), "a-1");
  EXPECT_EQ(edit.value(), "a-1");
}

}  // namespace
}  // namespace widgets
