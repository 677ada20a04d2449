#include "widgets/DialogAutoClose.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "platform/TestClock.h"

namespace widgets {
namespace {

// Runs the dialog modally while the handler moves the test clock; a dialog
// still open when the handler is done is closed with 99 so that a failing
// test ends instead of waiting.
int execWhile(QDialog& dialog, const std::function<void()>& handler) {
  QTimer::singleShot(0, &dialog, [&] {
    handler();
    if (dialog.isVisible()) dialog.done(99);
  });
  return dialog.exec();
}

TEST(DialogAutoClose, ClosesAfterItsTimeOnThePlatformClockCountedFromCreation) {
  platform::TestClock clock;
  platform::ScopedClock scoped(clock);
  QDialog dialog;
  new DialogAutoClose(&dialog, 20000, DialogAutoClose::Start::Now);
  clock.advance(5000);  // before the dialog is shown: still counts

  bool openBeforeTime = false;
  const int result = execWhile(dialog, [&] {
    clock.advance(14999);
    openBeforeTime = dialog.isVisible();
    clock.advance(1);
  });
  EXPECT_TRUE(openBeforeTime);
  EXPECT_EQ(result, QDialog::Rejected);
}

TEST(DialogAutoClose, WhenShownCountsFromTheShowingAndRunsTheGivenClose) {
  platform::TestClock clock;
  platform::ScopedClock scoped(clock);
  QDialog dialog;
  auto* autoClose = new DialogAutoClose(&dialog, 5000, DialogAutoClose::Start::WhenShown, [&] { dialog.done(7); });
  clock.advance(60000);
  EXPECT_FALSE(autoClose->isRunning());

  bool openBeforeTime = false;
  const int result = execWhile(dialog, [&] {
    clock.advance(4999);
    openBeforeTime = dialog.isVisible();
    clock.advance(1);
  });
  EXPECT_TRUE(openBeforeTime);
  EXPECT_EQ(result, 7);

  // Shown again: a fresh five seconds.
  bool openAgainBeforeTime = false;
  EXPECT_EQ(execWhile(dialog,
                      [&] {
                        clock.advance(4999);
                        openAgainBeforeTime = dialog.isVisible();
                        clock.advance(1);
                      }),
            7);
  EXPECT_TRUE(openAgainBeforeTime);
}

TEST(DialogAutoClose, ClosedByTheUserFirstLeavesNothingBehind) {
  platform::TestClock clock;
  platform::ScopedClock scoped(clock);
  for (const auto start : {DialogAutoClose::Start::Now, DialogAutoClose::Start::WhenShown}) {
    int expiries = 0;
    QDialog dialog;
    auto* autoClose = new DialogAutoClose(&dialog, 20000, start, [&] { ++expiries; });
    EXPECT_EQ(execWhile(dialog, [&] { dialog.accept(); }), QDialog::Accepted);
    EXPECT_FALSE(autoClose->isRunning());
    clock.advance(60000);
    EXPECT_EQ(expiries, 0);
  }
  EXPECT_EQ(clock.pendingTimers(), 0);
}

}  // namespace
}  // namespace widgets
