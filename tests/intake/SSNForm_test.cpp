/*
 * Tests how IdEntryLayoutFor turns the college's ID settings into a layout, and how TSSNForm uses
 * that layout on screen. A layout holds a picture mask, length, narrow flag, prefill, two
 * instruction lines and a label. The table test traces settings through the function alone. The
 * fixture tests build the form on a session whose state they can stop, with a test clock installed
 * for each test and a catcher that gathers login error messages. Keys go to the focused field, so
 * Return and Tab move between the ID and the birth date.
 */
#include "intake/SSNForm.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "LoginTesting.h"
#include "platform/TestClock.h"
#include "widgets/MaskedEdit.h"

namespace intake {
namespace {

using testing::child;
using testing::pressKey;
using testing::typeText;

// These are the expected instruction lines. A null QString stands for an empty line in the cases
// below.
const QString kStandard1 = QStringLiteral("Please enter your ID.  It may be up to 11 characters and should include only");
const QString kStandard2 = QStringLiteral("numbers and dashes.");
const QString kNoDashes2 =
    QStringLiteral("Please enter your ID.  It may be up to 9 characters and should include only numbers.");
const QString kLetters1 =
    QStringLiteral("Please enter your ID.  It may be up to 9 characters and should include only letters");
const QString kLetters2 = QStringLiteral("and numbers.");
const QString kSsn2 = QStringLiteral("Please enter your Social Security Number.");

// Builds settings with the preface turned on for the given letters. removeDashes adds the
// no-dashes option as well.
IdEntrySettings preface(const QString& letters, bool removeDashes = false) {
  IdEntrySettings settings;
  settings.prefaceStudentIdWithLetter = true;
  settings.prefaceLetter = letters;
  settings.removeStudentIdDashes = removeDashes;
  return settings;
}

// Turns on the customized request with both message lines. idOrSsn defaults to the plain ID.
IdEntrySettings customized(const QString& message1, const QString& message2, int idOrSsn = 0) {
  IdEntrySettings settings;
  settings.customizeSsnIdRequest = true;
  settings.customizeSsnIdMessage1 = message1;
  settings.customizeSsnIdMessage2 = message2;
  settings.studentLoginIdOrSsn = idOrSsn;
  return settings;
}

// The fields follow IdEntryLayout's declaration order, and the label defaults to ID.
IdEntryLayout layout(const char* picture, int length, bool narrow, const QString& prefill, const QString& line1,
                     const QString& line2, const char* label = "ID") {
  return {QString::fromLatin1(picture), length, narrow, prefill, line1, line2, QString::fromLatin1(label)};
}

struct LayoutCase {
  const char* name;
  IdEntrySettings settings;
  IdEntryLayout expected;
};

TEST(IdEntryLayout, SettingsApplyInOrderLaterOnesOverridingTheLines) {
  IdEntrySettings ssn;
  ssn.studentLoginIdOrSsn = 1;
  IdEntrySettings noDashes;
  noDashes.removeStudentIdDashes = true;
  IdEntrySettings ssnNoDashes = noDashes;
  ssnNoDashes.studentLoginIdOrSsn = 1;
  IdEntrySettings prefaceOff = preface(QStringLiteral("A"));
  prefaceOff.prefaceStudentIdWithLetter = false;
  const QString none;

  const std::vector<LayoutCase> cases = {
      {"standard", {}, layout("x99-99-9999", 11, false, none, kStandard1, kStandard2)},
      {"ssn", ssn, layout("x99-99-9999", 11, false, none, none, kSsn2, "Soc. Sec. #")},
      {"no dashes", noDashes, layout("x99999999", 9, true, none, none, kNoDashes2)},
      {"ssn, no dashes", ssnNoDashes, layout("x99999999", 9, true, none, none, kNoDashes2, "Soc. Sec. #")},
      {"one letter", preface("A"), layout("x99999999", 9, false, "A", kLetters1, kLetters2)},
      {"two letters", preface("AB"), layout("xx9999999", 9, false, "AB", kLetters1, kLetters2)},
      {"three mixed", preface("C1D"), layout("xxx999999", 9, false, "C1D", kLetters1, kLetters2)},
      {"two digits", preface("12"), layout("x99-99-9999", 11, false, "12", kStandard1, kStandard2)},
      {"digits, no dashes", preface("12", true), layout("x99999999", 9, true, "12", none, kNoDashes2)},
      {"letter, no dashes", preface("A", true), layout("x99999999", 9, true, "A", kLetters1, kLetters2)},
      {"four letters", preface("ABCD"), layout("x99-99-9999", 11, false, none, kStandard1, kStandard2)},
      {"empty preface", preface(""), layout("x99-99-9999", 11, false, none, kStandard1, kStandard2)},
      {"preface off", prefaceOff, layout("x99-99-9999", 11, false, none, kStandard1, kStandard2)},
      {"two lines", customized("Type your college ID", "from your student card."),
       layout("x99-99-9999", 11, false, none, "Type your college ID", "from your student card.")},
      {"one line", customized("Type your college ID.", "  "),
       layout("x99-99-9999", 11, false, none, none, "Type your college ID.")},
      {"ssn then custom", customized("Your number", " ", 1),
       layout("x99-99-9999", 11, false, none, none, "Your number", "Soc. Sec. #")},
  };
  // Layouts are compared whole, so every field, including the label, must match.
  for (const LayoutCase& c : cases) EXPECT_EQ(IdEntryLayoutFor(c.settings), c.expected) << c.name;
}

class SSNFormTest : public ::testing::Test {
 protected:
  // clock is declared before clockScope, so it is fully built before the scope installs it for the
  // test's lifetime.
  SSNFormTest() : clockScope(clock) {}


  platform::TestClock clock;
  platform::ScopedClock clockScope;
  core::SessionState state;
  // session refers to state, which is declared above it, so state is built first. Tests clear
  // state.SessionGo to stop the session.
  core::SessionContext session{state, {}};
  testing::LoginErrorCatcher loginErrors;
  // errors is a reference to the catcher's list, so it sees messages caught after construction.
  const QStringList& errors = loginErrors.messages;
};

TEST_F(SSNFormTest, EnterMovesFromTheIdToTheBirthDateAndThenCloses) {
  TSSNForm form(session, IdEntryLayoutFor({}));
  ASSERT_TRUE(testing::showActive(form));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Test Login"));
  EXPECT_EQ(child<QLabel>(form, "lblSSN")->text(), QStringLiteral("ID"));
  // The dashed picture displays A12-34-5678, while entry().id keeps the nine characters without
  // dashes.
  typeText(form, QStringLiteral("A12345678"));
  EXPECT_EQ(child<widgets::MaskedEdit>(form, "edSSN")->displayText(), QStringLiteral("A12-34-5678"));
  pressKey(form, Qt::Key_Return);
  EXPECT_EQ(form.focusWidget(), child<QWidget>(form, "edBD"));
  // The eight digits are read as month, day and year, and come back as 10/23/1972.
  typeText(form, QStringLiteral("10231972"));
  pressKey(form, Qt::Key_Return);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.entry().id, QStringLiteral("A12345678"));
  EXPECT_EQ(form.entry().birthDate, QStringLiteral("10/23/1972"));
}

TEST_F(SSNFormTest, TabGoesBackFromTheBirthDate) {
  TSSNForm form(session, IdEntryLayoutFor({}));
  ASSERT_TRUE(testing::showActive(form));
  // Tab moves from the ID to the birth date, and from the birth date back to the ID.
  pressKey(form, Qt::Key_Tab);
  EXPECT_EQ(form.focusWidget(), child<QWidget>(form, "edBD"));
  pressKey(form, Qt::Key_Tab);
  EXPECT_EQ(form.focusWidget(), child<QWidget>(form, "edSSN"));
}

TEST_F(SSNFormTest, IdDigitPositionsRefuseLetters) {
  TSSNForm form(session, IdEntryLayoutFor({}));
  ASSERT_TRUE(testing::showActive(form));
  // The x position takes the underscore and 1 lands next. The letter x is refused at a digit
  // position, then 2 lands, leaving six blank positions at the end.
  typeText(form, QStringLiteral("_1x2"));
  EXPECT_EQ(form.entry().id, QStringLiteral("_12      "));
}

TEST_F(SSNFormTest, AnInvalidDateKeepsTheScreenWithTheFocusOnTheBirthDate) {
  TSSNForm form(session, IdEntryLayoutFor({}));
  ASSERT_TRUE(testing::showActive(form));
  typeText(form, QStringLiteral("123456789"));
  pressKey(form, Qt::Key_Return);
  // 02301990 would be February 30, which does not exist. The error goes to the catcher and focus
  // returns to the birth date.
  typeText(form, QStringLiteral("02301990"));
  pressKey(form, Qt::Key_Return);
  EXPECT_EQ(errors, QStringList{QStringLiteral("The date is invalid.")});
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.focusWidget(), child<QWidget>(form, "edBD"));
}

TEST_F(SSNFormTest, AnIdErrorPutsTheFocusOnTheId) {
  TSSNForm form(session, IdEntryLayoutFor({}));
  ASSERT_TRUE(testing::showActive(form));
  typeText(form, QStringLiteral("12"));
  child<widgets::MaskedEdit>(form, "edSSN")->setCursorPosition(4);  // leaves the third position blank
  typeText(form, QStringLiteral("45"));
  // Return on the ID moves on without checking. The gap is reported only when the birth date's
  // Return tries to close, and then focus goes back to the ID.
  pressKey(form, Qt::Key_Return);
  typeText(form, QStringLiteral("01011970"));
  pressKey(form, Qt::Key_Return);
  EXPECT_EQ(errors, QStringList{QStringLiteral("The id must not contain spaces in the middle.")});
  EXPECT_EQ(form.focusWidget(), child<QWidget>(form, "edSSN"));
}

TEST_F(SSNFormTest, APrefaceLetterOpensTheFieldHoldingItAndTypingFollowsIt) {
  TSSNForm form(session, IdEntryLayoutFor(preface(QStringLiteral("A"))));
  ASSERT_TRUE(testing::showActive(form));
  auto* edSSN = child<widgets::MaskedEdit>(form, "edSSN");
  // The preface is placed without being selected, so typing continues after it instead of
  // replacing it.
  EXPECT_FALSE(edSSN->hasSelectedText());
  EXPECT_EQ(edSSN->displayText(), QStringLiteral("A        "));
  EXPECT_EQ(child<QLabel>(form, "lblIdLine1")->text(), kLetters1);
  EXPECT_EQ(child<QLabel>(form, "lblIdLine2")->text(), kLetters2);
  typeText(form, QStringLiteral("12345678"));
  EXPECT_EQ(form.entry().id, QStringLiteral("A12345678"));
}

TEST_F(SSNFormTest, APrefaceOfDigitsKeepsTheStandardField) {
  TSSNForm form(session, IdEntryLayoutFor(preface(QStringLiteral("12"))));
  ASSERT_TRUE(testing::showActive(form));
  auto* edSSN = child<widgets::MaskedEdit>(form, "edSSN");
  EXPECT_EQ(edSSN->pictureMask(), QStringLiteral("x99-99-9999"));
  // Seven digits follow the prefilled 12, giving 123-45-6789.
  typeText(form, QStringLiteral("3456789"));
  EXPECT_EQ(edSSN->displayText(), QStringLiteral("123-45-6789"));
  EXPECT_EQ(child<QLabel>(form, "lblIdLine1")->text(), kStandard1);
}

TEST_F(SSNFormTest, WithoutDashesTheFieldIsNinePositionsAndNarrow) {
  IdEntrySettings noDashes;
  noDashes.removeStudentIdDashes = true;
  TSSNForm form(session, IdEntryLayoutFor(noDashes));
  ASSERT_TRUE(testing::showActive(form));
  auto* edSSN = child<widgets::MaskedEdit>(form, "edSSN");
  EXPECT_EQ(edSSN->width(), 78);
  // The tenth digit has no position left and is dropped.
  typeText(form, QStringLiteral("1234567890"));
  EXPECT_EQ(edSSN->displayText(), QStringLiteral("123456789"));
  EXPECT_EQ(child<QLabel>(form, "lblIdLine2")->text(), kNoDashes2);
}

TEST_F(SSNFormTest, EntryFieldsUseABoldFixedPitchFont) {
  TSSNForm form(session, IdEntryLayoutFor({}));
  for (const char* name : {"edSSN", "edBD"}) {
    const QFont font = child<QWidget>(form, name)->font();
    EXPECT_TRUE(font.bold()) << name;
    // QFontInfo reports the font actually resolved, not just the one requested.
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << name;
  }
}

TEST_F(SSNFormTest, ValuesEnteredBeforeComeBack) {
  TSSNForm form(session, IdEntryLayoutFor(preface(QStringLiteral("A"))));
  // The ID given here shows in place of the preface letter A.
  form.setEntry(QStringLiteral("B87654321"), QStringLiteral("01/02/1970"));
  ASSERT_TRUE(testing::showActive(form));
  EXPECT_EQ(form.entry().id, QStringLiteral("B87654321"));
  EXPECT_EQ(form.entry().birthDate, QStringLiteral("01/02/1970"));
}

TEST_F(SSNFormTest, AStoppedSessionClosesWithoutAMessage) {
  TSSNForm form(session, IdEntryLayoutFor({}));
  ASSERT_TRUE(testing::showActive(form));
  // Focus moves to the birth date so that Return is the closing one. With SessionGo cleared, the
  // form rejects instead of validating, so the empty fields raise no error.
  pressKey(form, Qt::Key_Tab);
  state.SessionGo = 0;
  pressKey(form, Qt::Key_Return);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
}  // namespace intake
