/*
 * Tests the modal dialogs of the test screens: the quit and back confirmations, the timed message
 * box, the administrator hold screen and the test-choice confirmation. Each dialog is built from a
 * SessionState whose NoCptButtons and KeyboardOnly flags decide which of its controls are visible.
 * Most tests register an onModal callback first and then call the real entry point
 * (ConfirmQuitTest, ConfirmEndOrBack, ShowTimedMessage, ShowOpenErrForm, ConfirmTestChoice); the
 * callback acts on the dialog once it is up and reports what it saw. Auto-close timeouts run on a
 * TestClock installed through ScopedClock, so advancing it moves the dialogs' timers without real
 * waiting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../core/TemporaryDrives.h"
#include "ModalTesting.h"
#include "core/ZoltTaSettings.h"
#include "core/screens/PWForm.h"
#include "delivery/BackTestForm.h"
#include "delivery/CorrectTestForm.h"
#include "delivery/OpenErrForm.h"
#include "delivery/QuesErrForm.h"
#include "delivery/QuitTestForm.h"
#include "platform/TestClock.h"
#include "widgets/CaptionPanel.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace delivery {
namespace {

using qex::testing::child;
using qex::testing::onModal;

// Uses isHidden rather than isVisible because several tests build dialogs without ever showing
// them, and then isVisible would be false for every child.
bool shown(QWidget& form, const char* name) { return !child<QWidget>(form, name)->isHidden(); }

// Sets only the two flags that choose a dialog's control set; every other field keeps its default.
core::SessionState stateWith(bool noCptButtons, bool keyboardOnly) {
  core::SessionState state;
  state.NoCptButtons = noCptButtons;
  state.KeyboardOnly = keyboardOnly;
  return state;
}

class TestDialogsTest : public ::testing::Test {
 protected:
  // clockScope is built from the member clock, so clock must stay declared before clockScope,
  // since members initialise in declaration order.
  TestDialogsTest() : clockScope(clock) {}

  platform::TestClock clock;
  platform::ScopedClock clockScope;
};

// One row per button style and input mode: the Return and Quit controls expected in the quit
// dialog, and the single control expected in the message box.
struct ControlSetCase {
  bool noCptButtons;
  bool keyboardOnly;
  const char* returnControl;
  const char* quitControl;
  const char* messageControl;
};

// With shaped buttons (NoCptButtons false) the buttons show in either input mode; without them,
// KeyboardOnly picks the keyboard panels or the mouse panels.
const ControlSetCase kControlSets[] = {
    {false, false, "btnReturn", "btnQuit", "btnReturn"},
    {false, true, "btnReturn", "btnQuit", "btnReturn"},
    {true, true, "PanelRKeyboard", "PanelQKeyboard", "PanelKeyboard"},
    {true, false, "PanelRMouse", "PanelQMouse", "PanelMouse"},
};

// Each candidate control must be shown exactly when the row names it, so the quit dialog shows one
// Return and one Quit control and the message box shows one control, with the rest hidden.
TEST_F(TestDialogsTest, EachDialogShowsOnlyTheControlSetOfTheButtonStyleAndInputMode) {
  for (const ControlSetCase& set : kControlSets) {
    SCOPED_TRACE(set.returnControl);
    const core::SessionState state = stateWith(set.noCptButtons, set.keyboardOnly);
    TQuitTestForm quit(state);
    for (const char* name :
         {"btnReturn", "btnQuit", "PanelRMouse", "PanelQMouse", "PanelRKeyboard", "PanelQKeyboard"}) {
      EXPECT_EQ(shown(quit, name), qstrcmp(name, set.returnControl) == 0 || qstrcmp(name, set.quitControl) == 0)
          << name;
    }
    TQuesErrForm message(state);
    for (const char* name : {"btnReturn", "PanelMouse", "PanelKeyboard"}) {
      EXPECT_EQ(shown(message, name), qstrcmp(name, set.messageControl) == 0) << name;
    }
  }
}

// Default layout with shaped buttons: a fixed 343 by 230 size, its fixed texts and a hidden
// explanation memo; QuitChosen stays false while no choice has been made.
TEST_F(TestDialogsTest, QuitDialogHasItsTextsAndFrame) {
  const core::SessionState state = stateWith(false, false);
  TQuitTestForm form(state);
  EXPECT_EQ(form.size(), QSize(343, 230));
  EXPECT_EQ(child<widgets::TitlePanel>(form, "TitlePanel")->caption(), QStringLiteral("Quit the Test?"));
  EXPECT_EQ(child<QWidget>(form, "Panel1")->size(), QSize(335, 150));
  EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("Are you sure you want to quit the test?"));
  EXPECT_EQ(child<QLabel>(form, "Label2")->text(),
            QStringLiteral("If you quit you will not be allowed to make changes."));
  EXPECT_EQ(child<widgets::ShapeButton>(form, "btnReturn")->text(), QStringLiteral("&Return to test"));
  EXPECT_EQ(child<widgets::ShapeButton>(form, "btnQuit")->text(), QStringLiteral("&Quit the test"));
  EXPECT_EQ(child<widgets::CaptionPanel>(form, "PanelQMouse")->text(), QStringLiteral("Quit theTest"));
  EXPECT_EQ(child<widgets::CaptionPanel>(form, "PanelRKeyboard")->text(), QStringLiteral("          Return to test"));
  EXPECT_TRUE(child<QWidget>(form, "Memo1")->isHidden());
  EXPECT_FALSE(form.QuitChosen());
}

struct KeyCase {
  bool keyboardOnly;
  Qt::Key key;
  bool closes;
  bool quit;
};

// Q closes with a quit in both modes; R closes with a return only when KeyboardOnly is set; X does
// nothing.
TEST_F(TestDialogsTest, QuitDialogActsOnQInEveryModeAndOnROnlyInKeyboardMode) {
  const KeyCase cases[] = {
      {false, Qt::Key_Q, true, true},
      {false, Qt::Key_R, false, false},
      {true, Qt::Key_Q, true, true},
      {true, Qt::Key_R, true, false},
      {true, Qt::Key_X, false, false},
  };
  for (const KeyCase& keyCase : cases) {
    SCOPED_TRACE(QTest::toString(keyCase.key));
    // NoCptButtons is set so the keyboard or mouse panels are in use, and only KeyboardOnly varies
    // between rows.
    const core::SessionState state = stateWith(true, keyCase.keyboardOnly);
    bool stillOpen = false;
    onModal<TQuitTestForm>([&](TQuitTestForm& form) {
      // The key is sent to the title panel, a child widget, so the test covers keys that reach the
      // dialog through a child rather than the form itself.
      QTest::keyClick(child<QWidget>(form, "TitlePanel"), keyCase.key);
      stillOpen = form.isVisible();
      // A dialog left open is rejected so the modal call can return, and the rows that leave it
      // open expect quit to be false.
      if (stillOpen) form.reject();
    });
    const bool quit = ConfirmQuitTest(state);
    EXPECT_EQ(!stillOpen, keyCase.closes);
    EXPECT_EQ(quit, keyCase.quit);
  }
}

// Clicks on the shaped buttons and the mouse panels close the dialog with their choice; clicks on
// the keyboard panels leave it open, and the reject that follows gives no quit.
TEST_F(TestDialogsTest, ClicksOnTheShapedButtonsAndMousePanelsChooseButKeyboardPanelsDoNot) {
  struct ClickCase {
    bool noCptButtons;
    bool keyboardOnly;
    const char* control;
    bool closes;
    bool quit;
  };
  const ClickCase cases[] = {
      {false, false, "btnQuit", true, true},      {false, false, "btnReturn", true, false},
      {true, false, "PanelQMouse", true, true},   {true, false, "PanelRMouse", true, false},
      {true, true, "PanelQKeyboard", false, false}, {true, true, "PanelRKeyboard", false, false},
  };
  for (const ClickCase& click : cases) {
    SCOPED_TRACE(click.control);
    const core::SessionState state = stateWith(click.noCptButtons, click.keyboardOnly);
    bool stillOpen = false;
    onModal<TQuitTestForm>([&](TQuitTestForm& form) {
      QWidget* control = child<QWidget>(form, click.control);
      QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
      stillOpen = form.isVisible();
      if (stillOpen) form.reject();
    });
    const bool quit = ConfirmQuitTest(state);
    EXPECT_EQ(!stillOpen, click.closes);
    EXPECT_EQ(quit, click.quit);
  }
}

// One millisecond short of kAutoCloseMs the dialog is still open; the last millisecond closes it
// as a return to the test, so ConfirmQuitTest yields false.
TEST_F(TestDialogsTest, QuitDialogLeftAloneReturnsToTheTestAfterTwentySeconds) {
  const core::SessionState state = stateWith(false, false);
  bool openBefore = false;
  onModal<TQuitTestForm>([&](TQuitTestForm& form) {
    clock.advance(TQuitTestForm::kAutoCloseMs - 1);
    openBefore = form.isVisible();
    clock.advance(1);
  });
  EXPECT_FALSE(ConfirmQuitTest(state));
  EXPECT_TRUE(openBefore);
}

// applyUse turns the dialog into an explanation: an eight-line memo replaces the question labels,
// the quit controls are hidden, and the return controls move to a left edge set per use, e.g.
// tutorialPage puts the keyboard panel at 102, the mouse panel at 107 and the button at 112.
TEST_F(TestDialogsTest, ExplanationFormsShowOnlyTheCentredReturnControlAndTheEightLines) {
  struct ExplanationCase {
    QuitDialogUse use;
    int keyboardLeft, mouseLeft, buttonLeft;
  };
  const ExplanationCase cases[] = {
      {QuitDialogUse::practicePage(), 94, 94, 109},
      {QuitDialogUse::tutorialPage(), 102, 107, 112},
  };
  for (const ExplanationCase& explanation : cases) {
    const core::SessionState state = stateWith(false, false);
    TQuitTestForm form(state);
    form.applyUse(explanation.use);
    const auto* memo = child<QPlainTextEdit>(form, "Memo1");
    EXPECT_FALSE(memo->isHidden());
    // Splitting on newline gives eight parts only when the memo text holds exactly seven newline
    // characters.
    EXPECT_EQ(memo->toPlainText().split(QLatin1Char('\n')).size(), 8);
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("You clicked on the Quit Test button.  During the")));
    for (const char* hidden : {"Label1", "Label2", "btnQuit", "PanelQMouse", "PanelQKeyboard"}) {
      EXPECT_TRUE(child<QWidget>(form, hidden)->isHidden()) << hidden;
    }
    EXPECT_FALSE(child<QWidget>(form, "btnReturn")->isHidden());
    EXPECT_EQ(child<QWidget>(form, "PanelRKeyboard")->x(), explanation.keyboardLeft);
    EXPECT_EQ(child<QWidget>(form, "PanelRMouse")->x(), explanation.mouseLeft);
    EXPECT_EQ(child<QWidget>(form, "btnReturn")->x(), explanation.buttonLeft);
  }
}

// The explanation layout keeps the plain dialog's behaviour: a timeout returns false, and Q still
// quits even though no quit control is visible.
TEST_F(TestDialogsTest, ExplanationFormReturnsOnTimeOutAndStillClosesOnQ) {
  const core::SessionState state = stateWith(false, false);
  onModal<TQuitTestForm>([&](TQuitTestForm&) { clock.advance(TQuitTestForm::kAutoCloseMs); });
  EXPECT_FALSE(ConfirmQuitTest(state, nullptr, QuitDialogUse::practicePage()));
  onModal<TQuitTestForm>([&](TQuitTestForm& form) { QTest::keyClick(&form, Qt::Key_Q); });
  EXPECT_TRUE(ConfirmQuitTest(state, nullptr, QuitDialogUse::practicePage()));
}

// endOfItems supplies its own lines, and captions set on the use before applyUse replace the
// default button texts.
TEST_F(TestDialogsTest, QuestionFormTakesTheCallersLinesAndCaptions) {
  const core::SessionState state = stateWith(false, false);
  TQuitTestForm form(state);
  QuitDialogUse use = QuitDialogUse::endOfItems();
  use.returnCaption = QStringLiteral("Regresar");
  use.quitCaption = QStringLiteral("&Terminar");
  form.applyUse(use);
  EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("You have completed the last item of the test."));
  EXPECT_EQ(child<QLabel>(form, "Label3")->text(),
            QStringLiteral("If you quit you will not be allowed to make changes"));
  EXPECT_EQ(child<widgets::ShapeButton>(form, "btnReturn")->text(), QStringLiteral("Regresar"));
  EXPECT_EQ(child<widgets::ShapeButton>(form, "btnQuit")->text(), QStringLiteral("&Terminar"));
}

// Each label must be at least as wide as its text measured in its own font, in both the standard
// and the endOfItems layout, so no line is clipped.
TEST_F(TestDialogsTest, EveryQuestionLineFitsItsLabelWhole) {
  const core::SessionState state = stateWith(false, false);
  const auto expectFitted = [](TQuitTestForm& dialog) {
    for (const char* name : {"Label1", "Label2", "Label3"}) {
      const QLabel* label = child<QLabel>(dialog, name);
      EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width()) << name;
    }
  };
  TQuitTestForm standard(state);
  expectFitted(standard);
  TQuitTestForm lastItem(state);
  lastItem.applyUse(QuitDialogUse::endOfItems());
  expectFitted(lastItem);
}

// The back dialog keeps the quit dialog's control names with its own captions: Label1 is empty and
// Label2 holds rich text with underlined words. Q ends the test (true), and clicking btnReturn
// goes back (false).
TEST_F(TestDialogsTest, BackDialogEndsOrGoesBackWithItsOwnCaptions) {
  const core::SessionState state = stateWith(false, false);
  {
    TBackTestForm form(state);
    EXPECT_EQ(child<widgets::ShapeButton>(form, "btnQuit")->text(), QStringLiteral("&End the test"));
    EXPECT_EQ(child<widgets::CaptionPanel>(form, "PanelQMouse")->text(), QStringLiteral("End theTest"));
    EXPECT_EQ(child<widgets::CaptionPanel>(form, "PanelQKeyboard")->text(), QStringLiteral("         Quit the test"));
    EXPECT_EQ(child<widgets::ShapeButton>(form, "btnReturn")->text(), QStringLiteral("&Go back"));
    EXPECT_TRUE(child<QLabel>(form, "Label1")->text().isEmpty());
    const QString line = child<QLabel>(form, "Label2")->text();
    EXPECT_TRUE(line.contains(QStringLiteral("<u>end</u> the test or <u>go back</u> to the test?"))) << line.toStdString();
  }
  onModal<TBackTestForm>([](TBackTestForm& form) { QTest::keyClick(&form, Qt::Key_Q); });
  EXPECT_TRUE(ConfirmEndOrBack(state));
  onModal<TBackTestForm>([](TBackTestForm& form) {
    child<widgets::ShapeButton>(form, "btnReturn")->click();
  });
  EXPECT_FALSE(ConfirmEndOrBack(state));
}

TEST_F(TestDialogsTest, MessageBoxShowsTheCallersLinesAndClosesTwentySecondsAfterItWasShown) {
  const core::SessionState state = stateWith(false, false);
  TQuesErrForm form(state);
  EXPECT_EQ(child<widgets::TitlePanel>(form, "TitlePanel")->caption(), QStringLiteral(" Must answer"));
  EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("You must enter an answer before you can"));
  // setMessage replaces the default wording, and the mustSelectAnswerText message fills both
  // Label1 and Label2.
  form.setMessage(mustSelectAnswerText());
  EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("You must select an answer before you"));
  EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("can leave this page."));

  // Not shown yet: the count has not started.
  clock.advance(TQuesErrForm::kAutoCloseMs * 2);
  bool openBefore = false;
  bool closedAfter = false;
  // The clock was already moved twice kAutoCloseMs before exec, yet the dialog stays open until
  // exactly kAutoCloseMs after it is shown, so the count starts on showing and not on
  // construction.
  onModal<TQuesErrForm>([&](TQuesErrForm& shownForm) {
    clock.advance(TQuesErrForm::kAutoCloseMs - 1);
    openBefore = shownForm.isVisible();
    clock.advance(1);
    closedAfter = !shownForm.isVisible();
  });
  form.exec();
  EXPECT_TRUE(openBefore);
  EXPECT_TRUE(closedAfter);
}

// With layout.centred, Label1 sits at (Panel1 width minus label width) / 2 and Label2 takes the
// same left edge; the title and the mouse caption come from the layout.
TEST_F(TestDialogsTest, MessageBoxCentresItsFirstLineAndTakesTheClockCaptions) {
  const core::SessionState state = stateWith(true, false);
  TQuesErrForm form(state);
  TimedMessageLayout layout;
  layout.title = QStringLiteral("Time");
  layout.mouseCaption = QStringLiteral("Return to Test");
  layout.centred = true;
  form.setMessage(QStringLiteral("You have one minute left.\nPlease finish."), layout);
  auto* first = child<QLabel>(form, "Label1");
  auto* second = child<QLabel>(form, "Label2");
  EXPECT_EQ(first->x(), (child<QWidget>(form, "Panel1")->width() - first->width()) / 2);
  EXPECT_EQ(second->x(), first->x());
  EXPECT_EQ(child<widgets::TitlePanel>(form, "TitlePanel")->caption(), QStringLiteral("Time"));
  EXPECT_EQ(child<widgets::CaptionPanel>(form, "PanelMouse")->text(), QStringLiteral("Return to Test"));
}

// R closes the message box only in keyboard mode; otherwise the box stays up and is accepted so
// ShowTimedMessage can return.
TEST_F(TestDialogsTest, MessageBoxClosesOnROnlyInKeyboardMode) {
  for (const bool keyboardOnly : {false, true}) {
    const core::SessionState state = stateWith(true, keyboardOnly);
    bool stillOpen = false;
    onModal<TQuesErrForm>([&](TQuesErrForm& form) {
      QTest::keyClick(&form, Qt::Key_R);
      stillOpen = form.isVisible();
      if (stillOpen) form.accept();
    });
    ShowTimedMessage({}, state);
    EXPECT_EQ(stillOpen, !keyboardOnly);
  }
}

// The hold screen checks entries against the administrator combination saved in the settings under
// WorkDir, so the constructor creates that folder on the temporary drives and stores the
// combination before any test runs.
class HoldScreenTest : public TestDialogsTest {
 protected:
  HoldScreenTest() {
    drives.makeFolder(QStringLiteral("QEX"));
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    core::ZoltTaSettings::in(state.WorkDir).setAdministratorCombination(QStringLiteral("open sesame"));
  }

  // Presses Ctrl+Shift+1 on the hold screen and answers the combination
  // dialog with the entry; reports whether the hold screen is still up.
  static void tryCombination(TOpenErrForm& form, const QString& entry, bool& stillOpen) {
    // Registered before the key press, so the combination dialog that Ctrl+Shift+1 opens is filled
    // with entry and accepted straight away.
    onModal<core::TPWForm>([entry](core::TPWForm& combination) {
      combination.findChild<QLineEdit*>(QStringLiteral("PassWord"))->setText(entry);
      combination.accept();
    });
    QTest::keyClick(&form, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    stillOpen = form.isVisible();
  }

  // session holds state, so state must be declared before session to be built first.
  core::testing::TemporaryDrives drives;
  core::SessionState state;
  core::SessionContext session{state, {}};
};

// Escape, Q, Alt+F4 and Ctrl+1 without Shift all leave the hold screen up, as does a wrong
// combination; only the stored one closes it. openAfterRight starts true so the test fails if the
// callback never runs.
TEST_F(HoldScreenTest, IgnoresEveryKeyAndWrongCombinationsAndOpensForTheAdministrator) {
  bool openAfterKeys = false;
  bool openAfterWrong = false;
  bool openAfterRight = true;
  onModal<TOpenErrForm>([&](TOpenErrForm& form) {
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("Please contact the test administrator."));
    QTest::keyClick(&form, Qt::Key_Escape);
    QTest::keyClick(&form, Qt::Key_Q);
    QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(&form, Qt::Key_1, Qt::ControlModifier);
    openAfterKeys = form.isVisible();
    tryCombination(form, QStringLiteral("wrong"), openAfterWrong);
    tryCombination(form, QStringLiteral("open sesame"), openAfterRight);
    // If the right combination did not close the screen, accept ends the modal loop so the test
    // fails on its expectation instead of hanging.
    if (openAfterRight) form.accept();
  });
  ShowOpenErrForm(session);
  EXPECT_TRUE(openAfterKeys);
  EXPECT_TRUE(openAfterWrong);
  EXPECT_FALSE(openAfterRight);
}

// Button1 answers yes and Button2 answers no; the title given to setTestTitle appears in Label2
// under a fixed window title.
TEST_F(TestDialogsTest, ChoiceConfirmationAnswersYesOrNo) {
  const core::SessionState state;
  {
    TCorrectTestForm form;
    form.setTestTitle(QStringLiteral("Arithmetic"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Did you choose the correct test?"));
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("Arithmetic"));
    EXPECT_EQ(child<QLabel>(form, "Label4")->text(), QStringLiteral("Click on \"Yes\"  to proceed."));
  }
  onModal<TCorrectTestForm>([](TCorrectTestForm& form) { child<QPushButton>(form, "Button1")->click(); });
  EXPECT_TRUE(ConfirmTestChoice(QStringLiteral("Arithmetic"), state));
  onModal<TCorrectTestForm>([](TCorrectTestForm& form) { child<QPushButton>(form, "Button2")->click(); });
  EXPECT_FALSE(ConfirmTestChoice(QStringLiteral("Arithmetic"), state));
}

}  // namespace
}  // namespace delivery
