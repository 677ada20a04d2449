/*
 * Exercises TNameForm directly, without the entry point. Each test builds the form on a session,
 * shows and activates it with showActive, then types and presses keys into the focused field as an
 * examinee would. The second constructor argument selects the simplified layout. Return or Enter
 * moves from the last name to the first name to the middle initial, and on the last field checks
 * the entry and accepts. An error goes to a dialog that LoginErrorCatcher answers, and the tests
 * read its text through errors.
 */
#include "intake/NameForm.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "LoginTesting.h"
#include "platform/TestClock.h"
#include "widgets/MaskedEdit.h"

namespace intake {
namespace {

using testing::child;
using testing::pressKey;
using testing::typeText;

// clock is declared before clockScope so it exists when the scope takes it. errors binds to
// loginErrors.messages, which is declared just before it.
class NameFormTest : public ::testing::Test {
 protected:
  NameFormTest() : clockScope(clock) {}


  platform::TestClock clock;
  platform::ScopedClock clockScope;
  core::SessionState state;
  core::SessionContext session{state, {}};
  testing::LoginErrorCatcher loginErrors;
  const QStringList& errors = loginErrors.messages;
};

// The lower-case typing comes back upper case from entry(). Both the main Return key and the
// keypad Enter move on.
TEST_F(NameFormTest, EnterGoesFieldByFieldAndClosesAfterTheMiddleInitial) {
  TNameForm form(session, false);
  ASSERT_TRUE(testing::showActive(form));
  EXPECT_EQ(form.focusWidget(), child<QWidget>(form, "edLastName"));
  typeText(form, QStringLiteral("o'neil-smith"));
  pressKey(form, Qt::Key_Return);
  EXPECT_EQ(form.focusWidget(), child<QWidget>(form, "edFirstName"));
  EXPECT_TRUE(form.isVisible());
  typeText(form, QStringLiteral("john"));
  pressKey(form, Qt::Key_Enter);
  EXPECT_EQ(form.focusWidget(), child<QWidget>(form, "edMiddleName"));
  typeText(form, QStringLiteral("q"));
  pressKey(form, Qt::Key_Return);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.entry().lastName, QStringLiteral("O'NEIL-SMITH"));
  EXPECT_EQ(form.entry().firstName, QStringLiteral("JOHN"));
  EXPECT_EQ(form.entry().middleInitial, QStringLiteral("Q"));
  EXPECT_TRUE(errors.isEmpty());
}

// From the starting focus on the last name, three Tabs visit the first name, the middle initial
// and the last name again, and none of them closes the form.
TEST_F(NameFormTest, TabGoesRoundFromTheMiddleInitialBackToTheLastName) {
  TNameForm form(session, false);
  ASSERT_TRUE(testing::showActive(form));
  const char* order[] = {"edFirstName", "edMiddleName", "edLastName"};
  for (const char* next : order) {
    pressKey(form, Qt::Key_Tab);
    EXPECT_EQ(form.focusWidget(), child<QWidget>(form, next)) << next;
  }
  EXPECT_TRUE(form.isVisible());
}

// 35 letters leave 31 and 25 leave 21 in the form, one more than the entry point keeps. From
// "7-xy" the middle initial takes only the first letter, "X".
TEST_F(NameFormTest, FieldsTakeTheirLengthsAndTheMiddleInitialOneLetter) {
  TNameForm form(session, false);
  ASSERT_TRUE(testing::showActive(form));
  typeText(form, QString(35, u'a'));
  pressKey(form, Qt::Key_Return);
  typeText(form, QString(25, u'b'));
  pressKey(form, Qt::Key_Return);
  typeText(form, QStringLiteral("7-xy"));
  EXPECT_EQ(form.entry().lastName, QString(31, u'A'));
  EXPECT_EQ(form.entry().firstName, QString(21, u'B'));
  EXPECT_EQ(form.entry().middleInitial, QStringLiteral("X"));
}

// The Return on the blank middle initial triggers the check. After the error the focus is back on
// the first name, and the middle initial may stay empty.
TEST_F(NameFormTest, AnEntryErrorIsShownAndTheFieldAtFaultGetsTheFocus) {
  TNameForm form(session, false);
  ASSERT_TRUE(testing::showActive(form));
  typeText(form, QStringLiteral("SMITH"));
  pressKey(form, Qt::Key_Return);
  typeText(form, QStringLiteral("J.R."));
  pressKey(form, Qt::Key_Return);
  pressKey(form, Qt::Key_Return);
  EXPECT_EQ(errors, QStringList{QStringLiteral("You must enter letters, spaces, hyphens, or apostrophes for name.")});
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.focusWidget(), child<QWidget>(form, "edFirstName"));

  // The whole wrong entry is selected: typing replaces it.
  typeText(form, QStringLiteral("JR"));
  pressKey(form, Qt::Key_Return);
  pressKey(form, Qt::Key_Return);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.entry().firstName, QStringLiteral("JR"));
  EXPECT_EQ(form.entry().middleInitial, QString());
}

// setEntry fills all three fields at once, and Return on the middle initial runs the check. A
// blank last name is reported over the digit in "J0HN", and the focus moves to the last name.
TEST_F(NameFormTest, BlankLastNameIsReportedBeforeTheFirstName) {
  TNameForm form(session, false);
  ASSERT_TRUE(testing::showActive(form));
  form.setEntry({QStringLiteral("   "), QStringLiteral("J0HN"), QString()});
  child<QWidget>(form, "edMiddleName")->setFocus();
  pressKey(form, Qt::Key_Return);
  EXPECT_EQ(errors, QStringList{QStringLiteral("You must not leave last name blank.")});
  EXPECT_EQ(form.focusWidget(), child<QWidget>(form, "edLastName"));
  EXPECT_TRUE(form.isVisible());
}

// full is hidden by reject before simple is shown, so each one can be the active window in turn.
// That is also why full's labels are checked with isVisibleTo, which looks at the widget relative
// to its window and not at whether the window is showing. The simplified layout moves each field
// and its label by (40, -92).
TEST_F(NameFormTest, TextsAndTheSimplifiedVariant) {
  TNameForm full(session, false);
  TNameForm simple(session, true);
  ASSERT_TRUE(testing::showActive(full));
  EXPECT_EQ(full.windowTitle(), QStringLiteral("Test Login"));
  EXPECT_EQ(child<QLabel>(full, "lblInstruction2")->text(),
            QStringLiteral("below.  Press ENTER after each part of your name."));
  EXPECT_EQ(child<QLabel>(full, "lblEnterHint")->text(),
            QStringLiteral("Press ENTER after middle inital to continue to the next screen."));
  EXPECT_EQ(child<QLabel>(full, "lblContinue")->text(),
            QStringLiteral("(Press ENTER to continue or press TAB to go back to the last name.)"));
  full.reject();

  ASSERT_TRUE(testing::showActive(simple));
  EXPECT_EQ(child<QLabel>(simple, "lblInstruction2")->text(), QStringLiteral("Please type in:"));
  for (const char* hidden : {"lblInstruction1", "lblEnterHint", "lblTabHint", "lblTabKeyHint"}) {
    EXPECT_FALSE(child<QLabel>(simple, hidden)->isVisible()) << hidden;
    EXPECT_TRUE(child<QLabel>(full, hidden)->isVisibleTo(&full)) << hidden;
  }
  for (const char* moved : {"lblLastName", "lblFirstName", "lblMiddleName", "edLastName", "edFirstName",
                            "edMiddleName"}) {
    EXPECT_EQ(child<QWidget>(simple, moved)->pos() - child<QWidget>(full, moved)->pos(), QPoint(40, -92)) << moved;
  }
  EXPECT_TRUE(child<QLabel>(simple, "lblContinue")->isVisible());
}

// The form's centre must equal the primary screen's centre, and equal minimum and maximum sizes
// mean the form cannot be resized.
TEST_F(NameFormTest, FixedSizeCentredOnTheDisplayAndLockedDown) {
  TNameForm form(session, false);
  ASSERT_TRUE(testing::showActive(form));
  const QRect display = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(form.geometry().center(), display.center());
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form.holdsForeground());
}

// A QDialog would normally reject on Escape, but this form stays open.
TEST_F(NameFormTest, EscapeDoesNotLeaveTheScreen) {
  TNameForm form(session, false);
  ASSERT_TRUE(testing::showActive(form));
  pressKey(form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
}

// Two ways of closing are checked. Return while SessionGo is 0 rejects without any message, even
// with blank names. With no key at all, advancing the clock lets the form notice the stop, close
// itself and report it through closedBySessionWatch.
TEST_F(NameFormTest, AStoppedSessionClosesTheScreenWithoutCheckingTheEntry) {
  TNameForm form(session, false);
  ASSERT_TRUE(testing::showActive(form));
  child<QWidget>(form, "edMiddleName")->setFocus();
  state.SessionGo = 0;
  pressKey(form, Qt::Key_Return);  // blank names: no message while the session stops
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(errors.isEmpty());

  state.SessionGo = 1;
  TNameForm watched(session, false);
  ASSERT_TRUE(testing::showActive(watched));
  state.SessionGo = 0;
  clock.advance(10);
  EXPECT_FALSE(watched.isVisible());
  EXPECT_TRUE(watched.closedBySessionWatch());
}

}  // namespace
}  // namespace intake
