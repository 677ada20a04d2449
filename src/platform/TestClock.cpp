/*
 * Drives TestClock timers. Each Engine is listed in its clock's list while it lives, and start
 * records a due time on the clock's elapsed counter together with an arm order. advance repeatedly
 * picks the active engine with the earliest due time up to the target, taking the one armed first
 * on a tie. It then moves the clock to that time, re-arms or deactivates the engine, calls its
 * handler, and finally moves the clock to the target. The clock's destructor detaches the engines
 * still alive, so their later starts are ignored.
 */
#include "platform/TestClock.h"

#include <algorithm>

namespace platform {

class TestClock::Engine final : public TimerEngine {
 public:
  Engine(TestClock* clock, std::function<void()> onDue) : m_clock(clock), m_onDue(std::move(onDue)) {
    m_clock->m_engines.push_back(this);
  }

  ~Engine() override {
    if (m_clock) std::erase(m_clock->m_engines, this);
  }

  void start(int intervalMs, bool singleShot) override {
    if (!m_clock) return;
    // A repeating 0 ms timer would fire endlessly within one advance().
    m_intervalMs = singleShot ? std::max(intervalMs, 0) : std::max(intervalMs, 1);
    m_singleShot = singleShot;
    // With elapsed 100 and interval 50 the timer falls due at 150.
    m_dueMs = m_clock->m_elapsedMs + m_intervalMs;
    m_armOrder = ++m_clock->m_armCount;
    m_active = true;
  }

  void stop() override { m_active = false; }

  TestClock* m_clock;
  std::function<void()> m_onDue;
  bool m_active = false;
  bool m_singleShot = false;
  int m_intervalMs = 0;
  qint64 m_dueMs = 0;
  quint64 m_armOrder = 0;
};

TestClock::TestClock(const QDateTime& start) : m_now(start) {}

TestClock::~TestClock() {
  // Detached engines no longer point at the clock, so neither their destructor nor a start reaches
  // it.
  for (Engine* engine : m_engines) engine->m_clock = nullptr;
}

std::unique_ptr<TimerEngine> TestClock::makeTimerEngine(std::function<void()> onDue) {
  return std::make_unique<Engine>(this, std::move(onDue));
}

void TestClock::advance(qint64 ms) {
  // A negative ms moves nothing but still fires timers already due, such as 0 ms single shots.
  const qint64 target = m_elapsedMs + std::max<qint64>(ms, 0);
  for (;;) {
    Engine* next = nullptr;
    for (Engine* engine : m_engines) {
      if (!engine->m_active || engine->m_dueMs > target) continue;
      if (!next || engine->m_dueMs < next->m_dueMs ||
          (engine->m_dueMs == next->m_dueMs && engine->m_armOrder < next->m_armOrder)) {
        next = engine;
      }
    }
    if (!next) break;
    // A due time equal to the current time leaves the clock where it is.
    if (next->m_dueMs > m_elapsedMs) {
      m_now = m_now.addMSecs(next->m_dueMs - m_elapsedMs);
      m_elapsedMs = next->m_dueMs;
    }
    if (next->m_singleShot) {
      next->m_active = false;
    } else {
      // With interval 30 and advance(100) from 0, the timer fires at 30, 60 and 90. The fresh arm
      // order puts it behind other timers due at the same moment.
      next->m_dueMs += next->m_intervalMs;
      next->m_armOrder = ++m_armCount;
    }
    // The handler may delete its timer, and with it this engine.
    const std::function<void()> onDue = next->m_onDue;
    onDue();
  }
  if (target > m_elapsedMs) {
    m_now = m_now.addMSecs(target - m_elapsedMs);
    m_elapsedMs = target;
  }
}

int TestClock::pendingTimers() const {
  return int(std::count_if(m_engines.begin(), m_engines.end(),
                           [](const Engine* engine) { return engine->m_active; }));
}

}  // namespace platform
