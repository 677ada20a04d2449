/*
 * Tests the verification screen in two layers. VerificationTextsFor is a pure function that maps
 * VerificationSettings and the stored ID to the label, the shown ID and the confirmation lines.
 * TNameOkForm is then built on a session with such settings. The fixture fills a known identity,
 * writes the administrator combination into the work folder's settings, and lets
 * ScriptedInteraction answer the message boxes the form raises. When the administrator keystroke
 * is required, only the Ctrl+Shift+! chord confirms the form: it opens the combination dialog and
 * then a "Proceed?" box whose Yes, Cancel or No confirms, waits or stops the session.
 */
#include "intake/NameOkForm.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "LoginTesting.h"
#include "ScriptedInteraction.h"
#include "core/TemporaryDrives.h"
#include "core/ZoltTaSettings.h"
#include "core/screens/PWForm.h"
#include "platform/TestClock.h"

namespace intake {
namespace {

using testing::child;
using testing::onModal;
using testing::pressKey;

const QString kPressEnter = QStringLiteral("If the above information is correct, press ENTER to continue.");
const QString kContact = QStringLiteral("If the above information is correct, contact the Test Administrator.");

struct TextsCase {
  const char* name;
  VerificationSettings settings;
  const char* ssn;
  VerificationTexts expected;
};

VerificationSettings settingsOf(int idOrSsn, bool noDashes, bool administrator, const char* line1 = "",
                                const char* line2 = "") {
  return {idOrSsn, noDashes, administrator, QString::fromLatin1(line1), QString::fromLatin1(line2)};
}

// "A1234" fills the dashed pattern from the left and pads the rest with blanks: "A12-34-    ". A
// second line with a blank first line is dropped and the default text used. An own first line
// replaces the default, and the last member is true only when the default lines are used.
TEST(VerificationTexts, IdLabelIdFormAndConfirmationLines) {
  const std::vector<TextsCase> cases = {
      {"standard", settingsOf(0, false, false), "123456789", {"ID:", "123-45-6789", kPressEnter, "", true}},
      {"ssn", settingsOf(1, false, false), "123456789", {"Soc. Sec. #:", "123-45-6789", kPressEnter, "", true}},
      {"short id padded", settingsOf(0, false, false), "A1234", {"ID:", "A12-34-    ", kPressEnter, "", true}},
      {"no dashes", settingsOf(0, true, false), "A12345678", {"ID:", "A12345678", kPressEnter, "", true}},
      {"administrator", settingsOf(0, false, true), "123456789", {"ID:", "123-45-6789", kContact, "", true}},
      {"line 2 alone is cleared", settingsOf(0, false, false, "  ", "Second"),
       "123456789", {"ID:", "123-45-6789", kPressEnter, "", true}},
      {"own lines", settingsOf(0, false, true, "Check your details.", "Tell the proctor."),
       "123456789", {"ID:", "123-45-6789", "Check your details.", "Tell the proctor.", false}},
      {"own first line only", settingsOf(0, false, false, "Check your details."),
       "123456789", {"ID:", "123-45-6789", "Check your details.", "", false}},
  };
  for (const TextsCase& c : cases) {
    EXPECT_EQ(VerificationTextsFor(c.settings, QString::fromLatin1(c.ssn)), c.expected) << c.name;
  }
}

const QString kCombination = QStringLiteral("2468");

class NameOkFormTest : public ::testing::Test {
 protected:
  // AdminProceed starts true so that the form's constructor can be seen clearing it.
  NameOkFormTest() : clockScope(clock) {
    drives.makeFolder("QEX");
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.deriveFolders();
    state.LastName = QStringLiteral("O'NEIL-SMITH");
    state.FirstName = QStringLiteral("JOHN");
    state.MiddleInitial = QStringLiteral("Q");
    state.ExamineeSSN = QStringLiteral("A12345678");
    state.BirthDate = QStringLiteral("10/23/1972");
    state.AdminProceed = true;
    core::ZoltTaSettings::in(state.WorkDir).setAdministratorCombination(kCombination);
  }

  // The administrator's chord, then the combination typed into its dialog.
  void administratorChord(QWidget& screen) {
    // Queued before the key is sent, because the chord opens the combination dialog modally. The
    // same combination stored by the fixture is typed in.
    onModal<core::TPWForm>([](core::TPWForm& dialog) {
      dialog.findChild<QLineEdit*>(QStringLiteral("PassWord"))->setText(kCombination);
      dialog.accept();
    });
    // The "!" text goes with the key so the event carries the character as a real keyboard would.
    testing::sendKey(&screen, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("!"));
  }

  core::testing::TemporaryDrives drives;
  platform::TestClock clock;
  platform::ScopedClock clockScope;
  qex::testing::ScriptedInteraction boxes;
  core::SessionState state;
  core::SessionContext session{state, {}};
};

// The ID "A12345678" shows as "A12-34-5678", and AdminProceed is already false before the form is
// shown.
TEST_F(NameOkFormTest, ShowsTheIdentityAndClearsAdminProceed) {
  TNameOkForm form(session, settingsOf(0, false, false));
  EXPECT_FALSE(state.AdminProceed);
  ASSERT_TRUE(testing::showActive(form));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Is this information correct?"));
  const std::vector<std::pair<const char*, const char*>> shown = {
      {"lblLastName", "Last Name:"},   {"lblLastNameValue", "O'NEIL-SMITH"},
      {"lblFirstName", "First Name:"}, {"lblFirstNameValue", "JOHN"},
      {"lblMiddleInitial", "Middle Initial:"}, {"lblMiddleInitialValue", "Q"},
      {"lblID", "ID:"},                {"lblIDValue", "A12-34-5678"},
      {"lblBirthDate", "Date of Birth:"}, {"lblBirthDateValue", "10/23/1972"},
      {"lblConfirm1", "If the above information is correct, press ENTER to continue."},
      {"lblGoBack", "Press the SPACE BAR to go back and make corrections."},
  };
  for (const auto& [name, text] : shown) EXPECT_EQ(child<QLabel>(form, name)->text(), QString::fromLatin1(text)) << name;
  EXPECT_TRUE(child<QLabel>(form, "lblLastName")->alignment().testFlag(Qt::AlignRight));
  EXPECT_TRUE(child<QLabel>(form, "lblConfirm1")->alignment().testFlag(Qt::AlignHCenter));
}

// Space rejects and leaves AdminExitMode at 0.
TEST_F(NameOkFormTest, EnterConfirmsAndSpaceGoesBack) {
  TNameOkForm confirm(session, settingsOf(0, false, false));
  ASSERT_TRUE(testing::showActive(confirm));
  pressKey(confirm, Qt::Key_Return);
  EXPECT_EQ(confirm.result(), QDialog::Accepted);

  TNameOkForm back(session, settingsOf(0, false, false));
  ASSERT_TRUE(testing::showActive(back));
  pressKey(back, Qt::Key_Space);
  EXPECT_FALSE(back.isVisible());
  EXPECT_EQ(back.result(), QDialog::Rejected);
  EXPECT_EQ(state.AdminExitMode, 0);
}

// AdminExitMode is 2 while the form is shown. Return, keypad Enter and Escape all leave the form
// open, Space rejects, and the mode goes back to 0.
TEST_F(NameOkFormTest, WithTheAdministratorKeystrokeEnterDoesNothingAndSpaceStillGoesBack) {
  TNameOkForm form(session, settingsOf(0, false, true));
  ASSERT_TRUE(testing::showActive(form));
  EXPECT_EQ(state.AdminExitMode, 2);
  EXPECT_EQ(child<QLabel>(form, "lblConfirm1")->text(), kContact);
  pressKey(form, Qt::Key_Return);
  pressKey(form, Qt::Key_Enter);
  pressKey(form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  pressKey(form, Qt::Key_Space);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(state.AdminExitMode, 0);
}

// Box counts add up across both forms because boxes belongs to the fixture. Cancel leaves the form
// open with the mode at 2. Yes accepts, sets AdminProceed and keeps SessionGo at 1. A new form
// clears AdminProceed again. No sets SessionGo to 0, and that form closes rejected only once the
// clock is advanced.
TEST_F(NameOkFormTest, AdministratorsYesConfirmsCancelWaitsAndNoStopsTheSession) {
  TNameOkForm form(session, settingsOf(0, false, true));
  ASSERT_TRUE(testing::showActive(form));

  boxes.answerNext(core::MessageAnswer::Cancel);
  administratorChord(form);
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.shown().size() == 1; }));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(state.AdminExitMode, 2);

  boxes.answerNext(core::MessageAnswer::Yes);
  administratorChord(form);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(state.AdminProceed);
  EXPECT_EQ(state.SessionGo, 1);
  EXPECT_EQ(state.AdminExitMode, 0);

  TNameOkForm again(session, settingsOf(0, false, true));
  EXPECT_FALSE(state.AdminProceed);
  ASSERT_TRUE(testing::showActive(again));
  boxes.answerNext(core::MessageAnswer::No);
  administratorChord(again);
  ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.shown().size() == 3; }));
  EXPECT_EQ(state.SessionGo, 0);
  clock.advance(10);
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(again.result(), QDialog::Rejected);
  EXPECT_EQ(boxes.shownTexts(), QStringList({"Proceed?", "Proceed?", "Proceed?"}));
}

}  // namespace
}  // namespace intake
