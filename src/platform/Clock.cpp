/*
 * Implements the switchable clock. A function-local static pointer holds the current Clock,
 * starting at a static SystemClock, and ScopedClock swaps it for its lifetime and then puts back
 * the previous one. SystemClock reads the local date and time, a steady counter and Qt timers.
 */
#include "platform/Clock.h"

#include <QTimer>
#include <chrono>
#include <thread>

namespace platform {

namespace {

class QtTimerEngine final : public TimerEngine {
 public:
  explicit QtTimerEngine(std::function<void()> onDue) {
    // A precise timer keeps to the millisecond, where a coarse one may drift by a few percent of
    // the interval.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, std::move(onDue));
  }

  void start(int intervalMs, bool singleShot) override {
    m_timer.setSingleShot(singleShot);
    m_timer.start(intervalMs);
  }

  void stop() override { m_timer.stop(); }

 private:
  QTimer m_timer;
};

}  // namespace

Clock*& Clock::currentSlot() {
  static SystemClock systemClock;
  static Clock* current = &systemClock;
  return current;
}

Clock& Clock::current() { return *currentSlot(); }

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

qint64 SystemClock::elapsedMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::unique_ptr<TimerEngine> SystemClock::makeTimerEngine(std::function<void()> onDue) {
  return std::make_unique<QtTimerEngine>(std::move(onDue));
}

void SystemClock::pause(int ms) {
  // A zero or negative pause returns at once.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

ScopedClock::ScopedClock(Clock& clock) : m_previous(Clock::currentSlot()) { Clock::currentSlot() = &clock; }

// Restoring the saved pointer rather than the system clock lets ScopedClocks nest, as long as they
// end in reverse order.
ScopedClock::~ScopedClock() { Clock::currentSlot() = m_previous; }

}  // namespace platform
