/*
 * Exercises Timer against two clocks. With TestClock nothing happens in real time: advance() moves
 * the elapsed milliseconds and the date together and delivers every timeout that falls due on the
 * way. Each handler sees the clock at its own due time, and handlers run in order of due time,
 * then of start(). Handlers run inside advance() and may stop, restart, arm or delete timers.
 * Timer::singleShot uses whichever clock a ScopedClock has made current, and the last test has a
 * SystemClock timer delivered by a real Qt event loop.
 */
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <vector>

#include "platform/QtApp.h"
#include "platform/TestClock.h"

namespace platform {
namespace {

TEST(TestClockTimer, SingleShotFiresWhenItsTimeIsReachedAndNotBefore) {
  TestClock clock;
  Timer autoClose(clock, nullptr);
  autoClose.setSingleShot(true);
  int fired = 0;
  QObject::connect(&autoClose, &Timer::timeout, [&] { ++fired; });
  autoClose.start(20000);

  // One millisecond short of the 20000 ms due time the timer is still armed and has not fired; the
  // next millisecond fires and disarms it.
  clock.advance(19999);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(autoClose.isActive());
  clock.advance(1);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(autoClose.isActive());
  clock.advance(60000);
  EXPECT_EQ(fired, 1);
}

TEST(TestClockTimer, RepeatingTimerFiresAsOftenAsItFellDueAtItsOwnTimes) {
  const QDateTime start(QDate(2024, 3, 1), QTime(8, 0));
  TestClock clock(start);
  Timer tick(clock, nullptr);
  std::vector<qint64> firedAt;
  std::vector<QDateTime> nowAt;
  QObject::connect(&tick, &Timer::timeout, [&] {
    firedAt.push_back(clock.elapsedMs());
    nowAt.push_back(clock.now());
  });
  tick.start(1000);

  // Advancing 3500 ms crosses three due times, so the handler runs at 1000, 2000 and 3000, and the
  // date it reads is start plus 3 s while the clock ends at 3.5 s.
  clock.advance(3500);
  EXPECT_EQ(firedAt, (std::vector<qint64>{1000, 2000, 3000}));
  EXPECT_EQ(nowAt.back(), start.addSecs(3));
  EXPECT_EQ(clock.now(), start.addMSecs(3500));
  // The next due time is 4000 and not 3500 + 1000, because repeats keep their phase from start().
  clock.advance(500);
  EXPECT_EQ(firedAt.back(), 4000);
  tick.stop();
  clock.advance(10000);
  EXPECT_EQ(firedAt.size(), 4u);
}

TEST(TestClockTimer, TimersFireInOrderOfDueTimeThenOfArming) {
  TestClock clock;
  std::vector<std::string> order;
  Timer slow(clock, nullptr), fast(clock, nullptr), sameAsFastA(clock, nullptr), sameAsFastB(clock, nullptr);
  for (Timer* timer : {&slow, &fast, &sameAsFastA, &sameAsFastB}) timer->setSingleShot(true);
  QObject::connect(&slow, &Timer::timeout, [&] { order.push_back("slow"); });
  QObject::connect(&fast, &Timer::timeout, [&] { order.push_back("fast"); });
  QObject::connect(&sameAsFastA, &Timer::timeout, [&] { order.push_back("a"); });
  QObject::connect(&sameAsFastB, &Timer::timeout, [&] { order.push_back("b"); });
  // B is started before A and both are due at 100 ms; fast at 50 comes first and slow at 300 last,
  // giving fast, b, a, slow.
  slow.start(300);
  sameAsFastB.start(100);
  fast.start(50);
  sameAsFastA.start(100);

  clock.advance(1000);
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "b", "a", "slow"}));
}

TEST(TestClockTimer, HandlersCanStopRestartAndArmOtherTimers) {
  TestClock clock;
  Timer watch(clock, nullptr);
  Timer follower(clock, nullptr);
  follower.setSingleShot(true);
  int watchCount = 0;
  qint64 followerAt = -1;
  QObject::connect(&watch, &Timer::timeout, [&] {
    // The third tick is at 30 ms, so the follower is due at 30 + 25 = 55.
    if (++watchCount == 3) {
      watch.stop();
      follower.start(25);
    }
  });
  QObject::connect(&follower, &Timer::timeout, [&] { followerAt = clock.elapsedMs(); });
  watch.start(10);

  clock.advance(100);
  EXPECT_EQ(watchCount, 3);
  EXPECT_EQ(followerAt, 55);
  EXPECT_EQ(clock.pendingTimers(), 0);

  // The timer is armed at 100 ms and would fall due at 140; restarted at 130 it falls due at 170,
  // so 39 ms later it still has not fired and one more millisecond fires it.
  watch.start(40);
  clock.advance(30);
  watch.start(40);  // restarting counts from now
  clock.advance(39);
  EXPECT_EQ(watchCount, 3);
  clock.advance(1);
  EXPECT_EQ(watchCount, 4);
}

TEST(TestClockTimer, ZeroIntervalSingleShotFiresOnTheNextAdvanceAndAHandlerMayDeleteItsTimer) {
  TestClock clock;
  auto* timer = new Timer(clock, nullptr);
  timer->setSingleShot(true);
  bool fired = false;
  QObject::connect(timer, &Timer::timeout, [&] {
    fired = true;
    // Deleting the timer inside its own timeout must leave advance() running and the timer no
    // longer counted as pending.
    delete timer;
  });
  timer->start(0);
  clock.advance(0);
  EXPECT_TRUE(fired);
  EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(TestClockTimer, StaticSingleShotUsesTheCurrentClockAndRespectsItsContext) {
  TestClock clock;
  ScopedClock scope(clock);
  QObject alive;
  auto* doomed = new QObject;
  int aliveCalls = 0;
  int doomedCalls = 0;
  // Both callbacks are due at 1000 ms on the current clock; doomed is deleted before then, so its
  // callback never runs.
  Timer::singleShot(1000, &alive, [&] { ++aliveCalls; });
  Timer::singleShot(1000, doomed, [&] { ++doomedCalls; });
  delete doomed;

  clock.advance(999);
  EXPECT_EQ(aliveCalls, 0);
  clock.advance(1);
  EXPECT_EQ(aliveCalls, 1);
  EXPECT_EQ(doomedCalls, 0);
  EXPECT_EQ(&Clock::current(), &clock);
}

TEST(TestClockTimer, SetNowChangesTheDateButNotTheTimers) {
  TestClock clock;
  Timer timer(clock, nullptr);
  timer.setSingleShot(true);
  int fired = 0;
  QObject::connect(&timer, &Timer::timeout, [&] { ++fired; });
  timer.start(5000);
  const QDateTime tomorrow = clock.now().addDays(1);
  // setNow moves only the date; the timer is still due 5000 ms of elapsed time later, and the date
  // then reads tomorrow plus 5 s.
  clock.setNow(tomorrow);
  EXPECT_EQ(clock.now(), tomorrow);
  EXPECT_EQ(fired, 0);
  clock.advance(5000);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(clock.now(), tomorrow.addSecs(5));
}

TEST(SystemClockTimer, FiresThroughTheEventLoop) {
  testing::qtApp();
  SystemClock clock;
  Timer timer(clock, nullptr);
  timer.setSingleShot(true);
  QEventLoop loop;
  bool fired = false;
  QObject::connect(&timer, &Timer::timeout, [&] {
    fired = true;
    loop.quit();
  });
  timer.start(0);
  // Blocks until the handler quits the loop.
  loop.exec();
  EXPECT_TRUE(fired);
  EXPECT_FALSE(timer.isActive());
  EXPECT_LE(std::abs(clock.now().secsTo(QDateTime::currentDateTime())), 1);
}

}  // namespace
}  // namespace platform
