#pragma once
// A timer that runs on a platform Clock: on the system clock it is a Qt timer
// of the event loop; on a TestClock it fires when the test advances the clock
// past its due time. Every timer of the station is one of these.

#include <QObject>
#include <functional>
#include <memory>

#include "platform/Clock.h"

namespace platform {

class Timer : public QObject {
  Q_OBJECT

 public:
  // Runs on Clock::current() as it is at construction.
  explicit Timer(QObject* parent = nullptr);
  Timer(Clock& clock, QObject* parent);
  ~Timer() override;

  void setInterval(int ms) { m_intervalMs = ms; }
  int interval() const { return m_intervalMs; }
  void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
  bool isSingleShot() const { return m_singleShot; }
  bool isActive() const { return m_active; }

  // (Re)starts the countdown from now.
  void start();
  void start(int ms);
  void stop();

  // Calls action once after ms on the current clock, unless context is
  // destroyed first. REQUIRES: context is not null.
  static void singleShot(int ms, QObject* context, std::function<void()> action);

 signals:
  void timeout();

 private:
  void fire();

  std::unique_ptr<TimerEngine> m_engine;
  int m_intervalMs = 0;
  bool m_singleShot = false;
  bool m_active = false;
};

}  // namespace platform
