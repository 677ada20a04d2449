#pragma once
// A clock that stands still until the test moves it. Timers made on it fire
// inside advance(), in the order they fall due, each exactly when the clock
// reaches its due time; a repeating timer fires as many times as it fell due.

#include <vector>

#include "platform/Clock.h"

namespace platform {

class TestClock final : public Clock {
 public:
  // Starts at the given local time (by default Monday 15 January 2024, 09:00).
  explicit TestClock(const QDateTime& start = QDateTime(QDate(2024, 1, 15), QTime(9, 0)));
  ~TestClock() override;
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;

  QDateTime now() const override { return m_now; }
  qint64 elapsedMs() const override { return m_elapsedMs; }
  std::unique_ptr<TimerEngine> makeTimerEngine(std::function<void()> onDue) override;
  // Moves the clock forward as advance(ms) does, so a pause costs a test nothing.
  void pause(int ms) override { advance(ms); }

  // Moves time forward, firing every timer that falls due on the way; a timer
  // armed by a handler fires too when it falls due before the end. A single-shot
  // timer of 0 ms fires even on advance(0).
  void advance(qint64 ms);

  // Sets the date and time without moving the monotonic counter (as when the
  // system time is changed); timers are not affected.
  void setNow(const QDateTime& now) { m_now = now; }

  // Number of timers waiting to fire.
  int pendingTimers() const;

 private:
  class Engine;

  QDateTime m_now;
  qint64 m_elapsedMs = 0;
  quint64 m_armCount = 0;
  std::vector<Engine*> m_engines;
};

}  // namespace platform
