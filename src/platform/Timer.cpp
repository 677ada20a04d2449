/*
 * Hands start and stop to an engine made by the chosen Clock and turns the engine's due calls into
 * timeout signals. The interval, single-shot and active flags are kept here.
 */
#include "platform/Timer.h"

namespace platform {

Timer::Timer(QObject* parent) : Timer(Clock::current(), parent) {}

Timer::Timer(Clock& clock, QObject* parent)
    : QObject(parent), m_engine(clock.makeTimerEngine([this] { fire(); })) {}

Timer::~Timer() = default;

void Timer::start() {
  m_active = true;
  m_engine->start(m_intervalMs, m_singleShot);
}

void Timer::start(int ms) {
  m_intervalMs = ms;
  start();
}

void Timer::stop() {
  m_active = false;
  m_engine->stop();
}

void Timer::fire() {
  // Cleared before the signal, so a handler that restarts the timer leaves it active.
  if (m_singleShot) m_active = false;
  emit timeout();
}

void Timer::singleShot(int ms, QObject* context, std::function<void()> action) {
  auto* timer = new Timer(context);
  timer->setSingleShot(true);
  // The timer is context's child, so destroying context destroys it and drops the call.
  // deleteLater is used because the timer is still emitting.
  connect(timer, &Timer::timeout, context, [timer, action = std::move(action)] {
    timer->deleteLater();
    action();
  });
  timer->start(ms);
}

}  // namespace platform
