// The test clock on the platform clock: the remaining-time line, the
// one-minute warning given once, the restart from 1:01, the time out and the
// tutorial overrun.

#include "delivery/TestScreenClock.h"

#include <gtest/gtest.h>

#include "platform/TestClock.h"

namespace delivery {
namespace {

class TestScreenClockTest : public ::testing::Test {
 protected:
  // scope installs testClock as the platform clock for the whole test, so testClock must be
  // declared before scope.
  TestScreenClockTest() : scope(testClock) {}

  // The callbacks count warnings and time outs in the fixture and report displayOff as the
  // time-display switch; a test can add inTutorial and tutorialOverrun.
  TestScreenClock::Events events() {
    TestScreenClock::Events e;
    e.warning = [this] { ++warnings; };
    e.timeOut = [this] { ++timeOuts; };
    e.timeDisplayOff = [this] { return displayOff; };
    return e;
  }

  platform::TestClock testClock;
  platform::ScopedClock scope;
  int warnings = 0;
  int timeOuts = 0;
  bool displayOff = false;
};

// Milliseconds are cut, not rounded: 45 min plus 1999 ms shows 1 sec, and 3909000 ms is 1 hr 5 min
// 9 sec. startText instead gives zero-padded hours, minutes and seconds.
TEST_F(TestScreenClockTest, RemainingTextTruncatesToWholeSeconds) {
  EXPECT_EQ(TestScreenClock::remainingText(45 * 60000 + 1999), QStringLiteral("Time Remaining: 45 min 1 sec"));
  EXPECT_EQ(TestScreenClock::remainingText(3909000), QStringLiteral("Time Remaining: 1 hr 5 min 9 sec"));
  EXPECT_EQ(TestScreenClock::remainingText(44 * 60000), QStringLiteral("Time Remaining: 44 min 0 sec"));
  EXPECT_EQ(TestScreenClock::remainingText(61000, QStringLiteral("Tiempo restante: "), QStringLiteral(" seg")),
            QStringLiteral("Tiempo restante: 1 min 1 seg"));
  EXPECT_EQ(TestScreenClock::startText(45 * 60000 + 2000), QStringLiteral("Time Remaining: 00:45:02"));
}

// Armed at 45:02, the first tick shows 45 min 1 sec. Once timeDisplayOff reports true the line
// turns empty, but the clock keeps running.
TEST_F(TestScreenClockTest, PreviewLimitShowsFortyFiveMinutesOneSecondAfterArming) {
  TestScreenClock clock(events());
  QString line;
  QObject::connect(&clock, &TestScreenClock::lineChanged, [&line](const QString& text) { line = text; });
  clock.armFor(45 * 60000 + 2000);
  testClock.advance(1000);
  EXPECT_EQ(line, QStringLiteral("Time Remaining: 45 min 1 sec"));
  displayOff = true;
  testClock.advance(1000);
  EXPECT_EQ(line, QString());
  EXPECT_TRUE(clock.isRunning());
}

// Armed for 3 minutes: at 1:00 left there is no warning yet. Dropping below a minute warns once
// and resets the remainder to 61000 ms, so a second later the line reads 1 min 0 sec again. The
// tick after 0 min 1 sec times out once, stops the clock and clears the line.
TEST_F(TestScreenClockTest, WarningOnceThenRestartFromOneMinuteOneThenTimeOut) {
  TestScreenClock clock(events());
  QStringList lines;
  QObject::connect(&clock, &TestScreenClock::lineChanged, [&lines](const QString& text) { lines << text; });
  clock.armFor(3 * 60000);
  testClock.advance(2 * 60000);  // at 1:00 remaining: still shown
  EXPECT_EQ(warnings, 0);
  EXPECT_EQ(lines.last(), QStringLiteral("Time Remaining: 1 min 0 sec"));
  testClock.advance(1000);  // 0:59
  EXPECT_EQ(warnings, 1);
  EXPECT_NEAR(static_cast<double>(clock.remainingMs()), 61000.0, 1.0);
  testClock.advance(1000);
  EXPECT_EQ(lines.last(), QStringLiteral("Time Remaining: 1 min 0 sec"));
  testClock.advance(59000);
  EXPECT_EQ(lines.last(), QStringLiteral("Time Remaining: 0 min 1 sec"));
  EXPECT_EQ(timeOuts, 0);
  testClock.advance(1000);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(timeOuts, 1);
  EXPECT_FALSE(clock.isRunning());
  EXPECT_EQ(lines.last(), QString());
  testClock.advance(60 * 60000);
  EXPECT_EQ(timeOuts, 1);
}

// While inTutorial is true, reaching zero calls tutorialOverrun instead of timeOut and re-arms
// from the 2-minute limit without a second warning; once the tutorial ends, the next expiry times
// out.
TEST_F(TestScreenClockTest, TutorialOverrunReArmsFromTheLimitAndTheTestGoesOn) {
  bool inTutorial = true;
  int overruns = 0;
  TestScreenClock::Events e = events();
  e.inTutorial = [&inTutorial] { return inTutorial; };
  e.tutorialOverrun = [&overruns] { ++overruns; };
  TestScreenClock clock(e);
  clock.setLimitMinutes(2);
  clock.armFor(2 * 60000 + 2000);
  testClock.advance(4 * 60000);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(overruns, 1);
  EXPECT_EQ(timeOuts, 0);
  EXPECT_TRUE(clock.isRunning());
  inTutorial = false;
  testClock.advance(3 * 60000);
  EXPECT_EQ(timeOuts, 1);
}

// When armed with a negative remainder, the first tick stops the clock and clears the line, with
// no warning and no time out.
TEST_F(TestScreenClockTest, ANegativeRemainderBeforeAnyWarningStopsTheLine) {
  TestScreenClock clock(events());
  QString line = QStringLiteral("x");
  QObject::connect(&clock, &TestScreenClock::lineChanged, [&line](const QString& text) { line = text; });
  clock.armFor(-5 * 60000);
  testClock.advance(1000);
  EXPECT_FALSE(clock.isRunning());
  EXPECT_EQ(line, QString());
  EXPECT_EQ(timeOuts, 0);
}

}  // namespace
}  // namespace delivery
