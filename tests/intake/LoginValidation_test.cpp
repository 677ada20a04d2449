/*
 * Table tests of the login checks that need no widgets. ValidateName and ValidateIdLogin return
 * either the first problem found, as a field with its message, or nullopt. IsValidBirthDate judges
 * a masked MM/DD/YYYY text, and ExamineeIdFromEntry turns an ID entry into the ID that is kept.
 * The cases pin the order of the checks: the last name is checked before the first, the ID before
 * the birth date, and a bad character before an inner blank.
 */
#include "intake/LoginValidation.h"

#include <gtest/gtest.h>

namespace intake {
namespace {

// Messages are compared character for character, so any change to the wording must be made here as
// well.
const QString kLastBlank = QStringLiteral("You must not leave last name blank.");
const QString kFirstBlank = QStringLiteral("You must not leave first name blank.");
const QString kLetters = QStringLiteral("You must enter letters, spaces, hyphens, or apostrophes for name.");

struct NameCase {
  const char* last;
  const char* first;
  // nullopt means the pair of names is accepted.
  std::optional<NameProblem> expected;
};

// Surrounding blanks and lower case pass. A period, a digit or the non-ASCII "Ü" (given as UTF-8
// bytes) fails. "SMITH1" with a blank first name reports the last name, so a last name that is
// present but wrong still wins over a blank first name.
TEST(LoginValidation, NamesTakeLettersBlanksHyphensAndApostrophesAndBlanksFirst) {
  const std::vector<NameCase> cases = {
      {"O'NEIL-SMITH", "JOHN", std::nullopt},
      {"DE LA CRUZ", "MARIA JOSE", std::nullopt},
      {"smith", "anne-marie", std::nullopt},
      {"  SMITH ", "ANN", std::nullopt},
      {"SMITH2", "JOHN", NameProblem{NameField::LastName, kLetters}},
      {"ST. JOHN", "MARY", NameProblem{NameField::LastName, kLetters}},
      {"M\xC3\x9CLLER", "JAN", NameProblem{NameField::LastName, kLetters}},
      {"", "JOHN", NameProblem{NameField::LastName, kLastBlank}},
      {"    ", "JOHN", NameProblem{NameField::LastName, kLastBlank}},
      {"    ", "J0HN", NameProblem{NameField::LastName, kLastBlank}},
      {"SMITH1", "   ", NameProblem{NameField::LastName, kLetters}},
      {"SMITH", "", NameProblem{NameField::FirstName, kFirstBlank}},
      {"SMITH", "   ", NameProblem{NameField::FirstName, kFirstBlank}},
      {"SMITH", "J.R.", NameProblem{NameField::FirstName, kLetters}},
      {"SMITH", "JOHN3", NameProblem{NameField::FirstName, kLetters}},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(ValidateName(QString::fromUtf8(c.last), QString::fromUtf8(c.first)), c.expected)
        << c.last << " / " << c.first;
  }
}

const QString kIdBlank = QStringLiteral("You must not leave id blank.");
const QString kIdCharacters = QStringLiteral("The id must contain only numbers, letters, && dashes.");
const QString kIdSpaces = QStringLiteral("The id must not contain spaces in the middle.");
const QString kDateInvalid = QStringLiteral("The date is invalid.");
const char* const kGoodDate = "10/23/1972";

struct IdCase {
  const char* id;
  const char* birthDate;
  std::optional<IdLoginProblem> expected;
};

// The first characters "_", "^", "@", "`" and "z" pass, while "#", "{", "?" and "É" fail. Leading
// and trailing blanks pass, but a blank between characters does not. An all-blank ID reports blank
// even with the impossible date 02/30/1990, and 02/29 passes in 1992 but fails in 1991.
TEST(LoginValidation, IdRulesInOrderThenTheBirthDate) {
  const std::vector<IdCase> cases = {
      {"A12345678", kGoodDate, std::nullopt},
      {"123456789", kGoodDate, std::nullopt},
      {"_12345678", kGoodDate, std::nullopt},
      {"^12345678", kGoodDate, std::nullopt},
      {"@12345678", kGoodDate, std::nullopt},
      {"`12345678", kGoodDate, std::nullopt},
      {"z12345678", kGoodDate, std::nullopt},
      {" 12345678", kGoodDate, std::nullopt},
      {"1234567  ", kGoodDate, std::nullopt},
      {"         ", kGoodDate, IdLoginProblem{IdLoginField::Id, kIdBlank}},
      {"", "02/30/1990", IdLoginProblem{IdLoginField::Id, kIdBlank}},
      {"#12345678", kGoodDate, IdLoginProblem{IdLoginField::Id, kIdCharacters}},
      {"{12345678", kGoodDate, IdLoginProblem{IdLoginField::Id, kIdCharacters}},
      {"?12345678", kGoodDate, IdLoginProblem{IdLoginField::Id, kIdCharacters}},
      {"\xC3\x89" "12345678", kGoodDate, IdLoginProblem{IdLoginField::Id, kIdCharacters}},
      {"#1 345678", kGoodDate, IdLoginProblem{IdLoginField::Id, kIdCharacters}},
      {"12 345678", kGoodDate, IdLoginProblem{IdLoginField::Id, kIdSpaces}},
      {" 1234 678 ", kGoodDate, IdLoginProblem{IdLoginField::Id, kIdSpaces}},
      {"12 345678", "02/30/1990", IdLoginProblem{IdLoginField::Id, kIdSpaces}},
      {"123456789", "02/30/1990", IdLoginProblem{IdLoginField::BirthDate, kDateInvalid}},
      {"123456789", "01/02/70  ", IdLoginProblem{IdLoginField::BirthDate, kDateInvalid}},
      {"123456789", "  /  /    ", IdLoginProblem{IdLoginField::BirthDate, kDateInvalid}},
      {"123456789", "02/29/1992", std::nullopt},
      {"123456789", "02/29/1991", IdLoginProblem{IdLoginField::BirthDate, kDateInvalid}},
  };
  // The ID is read as UTF-8 for the accented case; the dates are plain ASCII.
  for (const IdCase& c : cases) {
    EXPECT_EQ(ValidateIdLogin(QString::fromUtf8(c.id), QString::fromLatin1(c.birthDate)), c.expected)
        << c.id << " / " << c.birthDate;
  }
}

// A blank after a one-digit month ("1 /02/1970") passes, but a blank month or a blank in the year
// fails. Months 00 and 13, April 31, two-digit years, dashes and short texts all fail.
TEST(LoginValidation, BirthDateNeedsARealDayAndFourYearDigits) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"10/23/1972", true}, {"01/01/1970", true},  {"12/31/2000", true},  {"1 /02/1970", true},
      {"02/30/1990", false}, {"13/01/1990", false}, {"00/10/1990", false}, {"04/31/1990", false},
      {"01/02/70  ", false}, {"01/02/197 ", false}, {"01/02/ 970", false}, {"  /02/1970", false},
      {"01/02", false},      {"", false},           {"ab/cd/1970", false}, {"01-02-1970", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidBirthDate(QString::fromLatin1(text)), valid) << text;
}

// Both ends are trimmed and at most 11 characters are kept: the 12 characters "123456789012"
// become "12345678901". An all-blank entry gives an empty string.
TEST(LoginValidation, KeptIdIsTrimmedAndCutToEleven) {
  EXPECT_EQ(ExamineeIdFromEntry(QStringLiteral("  A1234567 ")), QStringLiteral("A1234567"));
  EXPECT_EQ(ExamineeIdFromEntry(QStringLiteral("123456789012")), QStringLiteral("12345678901"));
  EXPECT_EQ(ExamineeIdFromEntry(QStringLiteral("         ")), QString());
}

}  // namespace
}  // namespace intake
