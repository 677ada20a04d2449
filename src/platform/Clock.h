#pragma once
// The one source of "now" and of timer ticks for the whole station, so that a
// test can move time (a 45-minute limit, a 20-second auto-close) without
// waiting. SystemClock is the real one; TestClock (TestClock.h) is moved by hand.

#include <QDateTime>
#include <functional>
#include <memory>

namespace platform {

// What a Clock gives a Timer (Timer.h): something that calls onDue when the
// interval has passed on that clock.
class TimerEngine {
 public:
  virtual ~TimerEngine() = default;
  // Restarts the countdown; a repeating engine keeps calling onDue every
  // interval until stop().
  virtual void start(int intervalMs, bool singleShot) = 0;
  virtual void stop() = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;

  // Local date and time.
  virtual QDateTime now() const = 0;
  // Milliseconds on a counter that never goes back, from an arbitrary start;
  // for measuring durations, unaffected by changes of the date and time.
  virtual qint64 elapsedMs() const = 0;

  virtual std::unique_ptr<TimerEngine> makeTimerEngine(std::function<void()> onDue) = 0;

  // Holds the caller for ms on this clock without running the event loop (a
  // short pause between two tries of the same thing).
  virtual void pause(int ms) = 0;

  // The clock in force: the system clock unless a ScopedClock replaced it.
  static Clock& current();

 private:
  friend class ScopedClock;
  static Clock*& currentSlot();
};

class SystemClock final : public Clock {
 public:
  QDateTime now() const override;
  qint64 elapsedMs() const override;
  std::unique_ptr<TimerEngine> makeTimerEngine(std::function<void()> onDue) override;
  void pause(int ms) override;
};

// Makes a clock current for its lifetime, then puts the previous one back.
// REQUIRES: the clock outlives the ScopedClock and every Timer made meanwhile.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* m_previous;
};

}  // namespace platform
