/*
 * Tests the modal TLoginErrForm that ShowLoginError opens: onModal hands the callback the dialog
 * while it is modal, and the callback reads its labels, geometry and window flags before closing
 * it by key, click or clock. Each test installs a TestClock through ScopedClock for its lifetime,
 * so the dialog's timeout follows clock.advance rather than wall time.
 */
#include "intake/LoginErrForm.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "LoginTesting.h"
#include "platform/TestClock.h"

namespace intake {
namespace {

using testing::child;
using testing::onModal;

class LoginErrFormTest : public ::testing::Test {
 protected:
  // clock is declared before clockScope, so it is built first and destroyed last, and the scope
  // never refers to a dead clock.
  LoginErrFormTest() : clockScope(clock) {}

  platform::TestClock clock;
  platform::ScopedClock clockScope;
};

TEST_F(LoginErrFormTest, MessageOverTheReturnLineInABorderlessCentredBox) {
  QString message, returnLine;
  QRect geometry;
  bool bold = false;
  Qt::WindowFlags flags;
  onModal<TLoginErrForm>([&](TLoginErrForm& dialog) {
    message = child<QLabel>(dialog, "lblMessage")->text();
    bold = child<QLabel>(dialog, "lblMessage")->font().bold();
    returnLine = child<QLabel>(dialog, "lblReturn")->text();
    geometry = dialog.geometry();
    flags = dialog.windowFlags();
    // Pressing a key closes the dialog so ShowLoginError returns and the expectations below can
    // run on the captured values.
    QTest::keyClick(&dialog, Qt::Key_A);
  });
  // The doubled ampersand in the argument must appear as a single ampersand in the label text.
  ShowLoginError(QStringLiteral("The id must contain only numbers, letters, && dashes."));
  EXPECT_EQ(message, QStringLiteral("The id must contain only numbers, letters, & dashes."));
  EXPECT_TRUE(bold);
  EXPECT_EQ(returnLine, QStringLiteral("Press any key to return to the entry screen."));
  // The box has a fixed 392 by 173 size and is centred on the primary screen, not on a parent
  // window.
  EXPECT_EQ(geometry.size(), QSize(392, 173));
  EXPECT_EQ(geometry.center(), QGuiApplication::primaryScreen()->geometry().center());
  EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(LoginErrFormTest, AnyKeyOrAClickAnywhereCloses) {
  // The keys are stored as int so one initializer list holds them all, and are cast back to
  // Qt::Key for keyClick.
  for (const int key : {int(Qt::Key_Space), int(Qt::Key_Return), int(Qt::Key_Escape), int(Qt::Key_F5)}) {
    bool closed = false;
    onModal<TLoginErrForm>([&](TLoginErrForm& dialog) {
      QTest::keyClick(&dialog, static_cast<Qt::Key>(key));
      // Visibility is read straight after the key inside the callback, so the close must take
      // effect at once.
      closed = !dialog.isVisible();
    });
    ShowLoginError(QStringLiteral("The date is invalid."));
    EXPECT_TRUE(closed) << key;
  }
  for (const char* where : {"lblMessage", "lblReturn", "pnlFrame"}) {
    bool closed = false;
    onModal<TLoginErrForm>([&](TLoginErrForm& dialog) {
      // Clicks on either label or on the frame behind them must each close the box.
      QTest::mouseClick(child<QWidget>(dialog, where), Qt::LeftButton);
      closed = !dialog.isVisible();
    });
    ShowLoginError(QStringLiteral("The date is invalid."));
    EXPECT_TRUE(closed) << where;
  }
}

TEST_F(LoginErrFormTest, ClosesByItselfAfterFiveSecondsOnThePlatformClock) {
  bool openBefore = false;
  bool closedAt5s = false;
  onModal<TLoginErrForm>([&](TLoginErrForm& dialog) {
    // At 4999 ms the box must still be open; the single extra millisecond, reaching exactly 5000,
    // must close it.
    clock.advance(4999);
    openBefore = dialog.isVisible();
    clock.advance(1);
    closedAt5s = !dialog.isVisible();
  });
  ShowLoginError(QStringLiteral("You must not leave id blank."));
  EXPECT_TRUE(openBefore);
  EXPECT_TRUE(closedAt5s);
}

}  // namespace
}  // namespace intake
