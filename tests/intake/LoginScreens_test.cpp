#include "intake/LoginScreens.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "LoginTesting.h"
#include "core/StdIdSettings.h"
#include "core/TemporaryDrives.h"
#include "core/ZoltTaSettings.h"
#include "intake/NameForm.h"
#include "intake/NameOkForm.h"
#include "intake/SSNForm.h"
#include "platform/TestClock.h"
#include "widgets/MaskedEdit.h"

namespace intake {
namespace {

using core::ZoltTaSettings;
using testing::child;
using testing::onModal;
using testing::pressKey;
using testing::typeText;

class LoginScreensTest : public ::testing::Test {
 protected:
  // The folder is made before WorkDir is set, and WorkDir is set before deriveFolders, so the
  // derived folders follow the temporary work folder.
  LoginScreensTest() : clockScope(clock) {
    drives.makeFolder("QEX");
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.deriveFolders();
  }

  // A handle on the work folder's settings, the ones ShowNameScreen and ShowIdLoginScreen read
  // when they build their forms.
  ZoltTaSettings options() const { return ZoltTaSettings::in(state.WorkDir); }

  // A full stored identity, so that a repeat screen has values to show and a stopped screen can be
  // checked for leaving them untouched.
  void setIdentity() {
    state.LastName = QStringLiteral("SMITH");
    state.FirstName = QStringLiteral("ANN");
    state.MiddleInitial = QStringLiteral("B");
    state.ExamineeSSN = QStringLiteral("123456789");
    state.ExamineeID = QStringLiteral("987654321");
    state.BirthDate = QStringLiteral("01/02/1970");
  }

  // Member order matters: clock is built before clockScope takes it, and state before session
  // refers to it.
  core::testing::TemporaryDrives drives;
  platform::TestClock clock;
  platform::ScopedClock clockScope;
  core::SessionState state;
  core::SessionContext session{state, {}};
  testing::LoginErrorCatcher loginErrors;
};

// The last name typed is 31 letters (three runs of ten plus "e") and the first name 21.
// NameForm_test shows the form itself keeps 31 and 21, so the cut to 30, 20 and 1 and the upper
// case come from the entry point writing the state.
TEST_F(LoginScreensTest, NamesAreCutTo30And20And1) {
  onModal<TNameForm>([](TNameForm& form) {
    typeText(form, QStringLiteral("abcdefghij") + QStringLiteral("klmnopqrst") + QStringLiteral("uvwxyzabcd") +
                       QStringLiteral("e"));
    pressKey(form, Qt::Key_Return);
    typeText(form, QString(21, u'f'));
    pressKey(form, Qt::Key_Return);
    typeText(form, QStringLiteral("m"));
    pressKey(form, Qt::Key_Return);
  });
  EXPECT_TRUE(ShowNameScreen(session));
  EXPECT_EQ(state.LastName, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"));
  EXPECT_EQ(state.FirstName, QString(20, u'F'));
  EXPECT_EQ(state.MiddleInitial, QStringLiteral("M"));
  EXPECT_TRUE(loginErrors.messages.isEmpty());
}

// The same reject runs with ReenterLogin false and then true. Only the repeat opens the form
// filled from the state, and a rejected screen returns false without clearing the stored last
// name.
TEST_F(LoginScreensTest, ARepeatOpensTheNameScreenWithTheNamesEnteredBefore) {
  setIdentity();
  for (const bool repeat : {false, true}) {
    state.ReenterLogin = repeat;
    NameEntry shown;
    onModal<TNameForm>([&](TNameForm& form) {
      shown = form.entry();
      form.reject();
    });
    EXPECT_FALSE(ShowNameScreen(session));
    EXPECT_EQ(shown.lastName, repeat ? QStringLiteral("SMITH") : QString()) << repeat;
    EXPECT_EQ(shown.firstName, repeat ? QStringLiteral("ANN") : QString()) << repeat;
    EXPECT_EQ(shown.middleInitial, repeat ? QStringLiteral("B") : QString()) << repeat;
    EXPECT_EQ(state.LastName, QStringLiteral("SMITH"));
  }
}

// With SimplifyNameLogin set, the entry point builds the simplified form, whose second instruction
// line differs from the full text checked in NameForm_test.
TEST_F(LoginScreensTest, SimplifiedNameLoginComesFromTheSettings) {
  options().set(ZoltTaSettings::SimplifyNameLogin, true);
  QString line;
  onModal<TNameForm>([&](TNameForm& form) {
    line = child<QLabel>(form, "lblInstruction2")->text();
    form.reject();
  });
  ShowNameScreen(session);
  EXPECT_EQ(line, QStringLiteral("Please type in:"));
}

// setIdentity runs inside the loop so both passes start from ExamineeID "987654321". The leading
// blank in " 1234567" is trimmed, and "12311999" typed into the masked date comes out as
// "12/31/1999". ExamineeID takes the entry only when LoginAtStation is set.
TEST_F(LoginScreensTest, TheIdIsTrimmedAndCopiedToExamineeIdOnlyWithLoginAtStation) {
  for (const bool atStation : {true, false}) {
    setIdentity();
    state.LoginAtStation = atStation;
    onModal<TSSNForm>([](TSSNForm& form) {
      typeText(form, QStringLiteral(" 1234567"));
      pressKey(form, Qt::Key_Return);
      typeText(form, QStringLiteral("12311999"));
      pressKey(form, Qt::Key_Return);
    });
    EXPECT_TRUE(ShowIdLoginScreen(session));
    EXPECT_EQ(state.ExamineeSSN, QStringLiteral("1234567")) << atStation;
    EXPECT_EQ(state.ExamineeID, atStation ? QStringLiteral("1234567") : QStringLiteral("987654321")) << atStation;
    EXPECT_EQ(state.BirthDate, QStringLiteral("12/31/1999")) << atStation;
  }
  EXPECT_TRUE(loginErrors.messages.isEmpty());
}

// On a repeat the ID field opens with the stored SSN in dashed form, "123-45-6789", even with a
// preface letter set. Tab then Return accepts the unchanged values, and the SSN is stored back
// without the dashes.
TEST_F(LoginScreensTest, ARepeatOpensTheIdScreenWithTheValuesEnteredBefore) {
  setIdentity();
  state.ReenterLogin = true;
  options().set(ZoltTaSettings::PrefaceStudentIdWithLetter, true);
  options().set(ZoltTaSettings::PrefaceLetter, QStringLiteral("1"));
  QString id, birthDate;
  onModal<TSSNForm>([&](TSSNForm& form) {
    id = child<widgets::MaskedEdit>(form, "edSSN")->displayText();
    birthDate = child<widgets::MaskedEdit>(form, "edBD")->displayText();
    pressKey(form, Qt::Key_Tab);
    pressKey(form, Qt::Key_Return);
  });
  EXPECT_TRUE(ShowIdLoginScreen(session));
  EXPECT_EQ(id, QStringLiteral("123-45-6789"));
  EXPECT_EQ(birthDate, QStringLiteral("01/02/1970"));
  EXPECT_EQ(state.ExamineeSSN, QStringLiteral("123456789"));
}

// The preface letter "B" opens the ID field as "B" followed by eight blanks. The customised
// message lands on the second line with the first left empty, and StudentLoginIdOrSsn 1 gives the
// "Soc. Sec. #" label.
TEST_F(LoginScreensTest, IdScreenSettingsComeFromTheSettingsFile) {
  options().set(ZoltTaSettings::PrefaceStudentIdWithLetter, true);
  options().set(ZoltTaSettings::PrefaceLetter, QStringLiteral("B"));
  options().set(ZoltTaSettings::StudentLoginIdOrSsn, 1);
  options().set(ZoltTaSettings::CustomizeSsnIdRequest, true);
  options().set(ZoltTaSettings::CustomizeSsnIdMessage1, QStringLiteral("Type the number on your card."));
  QString shown, line1, line2, label;
  onModal<TSSNForm>([&](TSSNForm& form) {
    shown = child<widgets::MaskedEdit>(form, "edSSN")->displayText();
    line1 = child<QLabel>(form, "lblIdLine1")->text();
    line2 = child<QLabel>(form, "lblIdLine2")->text();
    label = child<QLabel>(form, "lblSSN")->text();
    form.reject();
  });
  EXPECT_FALSE(ShowIdLoginScreen(session));
  EXPECT_EQ(shown, QStringLiteral("B        "));
  EXPECT_EQ(line1, QString());
  EXPECT_EQ(line2, QStringLiteral("Type the number on your card."));
  EXPECT_EQ(label, QStringLiteral("Soc. Sec. #"));
}

// Each screen gets a typed entry, then SessionGo is set to 0 and the clock advanced so the screen
// closes by itself. SessionGo is set back to 1 before the next screen so that screen opens. Every
// call returns false, ReenterLogin ends false, and the identity fields equal the copy taken
// before.
TEST_F(LoginScreensTest, AStoppedSessionClosesEachScreenAtOnceAndNothingIsWritten) {
  setIdentity();
  state.ReenterLogin = true;
  const core::SessionState before = state;
  auto stopWithEntry = [this](QWidget& form) {
    typeText(form, QStringLiteral("X1"));
    state.SessionGo = 0;
    clock.advance(10);
  };
  onModal<TNameForm>([&](TNameForm& form) { stopWithEntry(form); });
  EXPECT_FALSE(ShowNameScreen(session));
  state.SessionGo = 1;
  onModal<TSSNForm>([&](TSSNForm& form) { stopWithEntry(form); });
  EXPECT_FALSE(ShowIdLoginScreen(session));
  state.SessionGo = 1;
  onModal<TNameOkForm>([&](TNameOkForm& form) { stopWithEntry(form); });
  EXPECT_FALSE(ShowVerificationScreen(session));
  EXPECT_FALSE(state.ReenterLogin);
  EXPECT_TRUE(loginErrors.messages.isEmpty());
  for (const auto& [value, was] : std::vector<std::pair<QString, QString>>{
           {state.LastName, before.LastName},
           {state.FirstName, before.FirstName},
           {state.MiddleInitial, before.MiddleInitial},
           {state.ExamineeSSN, before.ExamineeSSN},
           {state.ExamineeID, before.ExamineeID},
           {state.BirthDate, before.BirthDate}}) {
    EXPECT_EQ(value, was);
  }
}

TEST_F(LoginScreensTest, VerificationSetsReenterLoginFromItsAnswer) {
  setIdentity();
  core::StdIdSettings::in(state.WorkDir).set(core::StdIdSettings::VerificationScreenMessageLine1,
                                             QStringLiteral("Is all of this right?"));
  QString line1;
  onModal<TNameOkForm>([&](TNameOkForm& form) {
    line1 = child<QLabel>(form, "lblConfirm1")->text();
    pressKey(form, Qt::Key_Space);
  });
  EXPECT_FALSE(ShowVerificationScreen(session));
  EXPECT_TRUE(state.ReenterLogin);
  EXPECT_EQ(line1, QStringLiteral("Is all of this right?"));

  onModal<TNameOkForm>([](TNameOkForm& form) { pressKey(form, Qt::Key_Return); });
  EXPECT_TRUE(ShowVerificationScreen(session));
  EXPECT_FALSE(state.ReenterLogin);
}

// With RequireTestAdministratorKeystroke set, AdminExitMode reads 2 while the form is up, and
// Return leaves the form open. Space still goes back, and the mode is 0 again afterwards.
TEST_F(LoginScreensTest, VerificationWaitsForTheAdministratorWhenTheSettingsSaySo) {
  setIdentity();
  options().set(ZoltTaSettings::RequireTestAdministratorKeystroke, true);
  int modeWhileShown = -1;
  bool openAfterEnter = false;
  onModal<TNameOkForm>([&](TNameOkForm& form) {
    modeWhileShown = state.AdminExitMode;
    pressKey(form, Qt::Key_Return);
    openAfterEnter = form.isVisible();
    pressKey(form, Qt::Key_Space);
  });
  EXPECT_FALSE(ShowVerificationScreen(session));
  EXPECT_EQ(modeWhileShown, 2);
  EXPECT_TRUE(openAfterEnter);
  EXPECT_EQ(state.AdminExitMode, 0);
  EXPECT_TRUE(state.ReenterLogin);
}

}  // namespace
}  // namespace intake
