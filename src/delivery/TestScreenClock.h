#pragma once
// The clock of a test screen: a Deadline on the platform clock, a tick every
// second that writes the remaining-time line, the one-minute warning (once),
// the time out, and on the screens with a tutorial before the test the
// tutorial overrun. The screen shows the messages; the clock stops while
// they are up and re-arms itself after them.

#include <QDateTime>
#include <QObject>
#include <functional>

#include "platform/Timer.h"

namespace delivery {

class TestScreenClock : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTickMs = 1000;

  struct Events {
    std::function<void()> warning;            // modal; the clock restarts at 1:01 after it
    std::function<void()> timeOut;            // modal; the screen closes after it
    std::function<bool()> inTutorial;         // empty: never (the item and writing screens)
    std::function<void()> tutorialOverrun;    // modal; the test goes on from the full limit
    std::function<bool()> timeDisplayOff;     // the line is blank while true
  };

  explicit TestScreenClock(Events events, QObject* parent = nullptr);

  // Deadline = now + ms, and the ticks start.
  void armFor(qint64 ms);
  // The time limit in minutes, for the tutorial overrun.
  void setLimitMinutes(int minutes) { m_limitMinutes = minutes; }
  void stop();

  bool isRunning() const { return m_running; }
  bool warningGiven() const { return m_warningGiven; }
  // Deadline minus now.
  qint64 remainingMs() const;
  const QDateTime& deadline() const { return m_deadline; }

  // "Time Remaining: 1 hr 5 min 9 sec" / "Time Remaining: 44 min 0 sec".
  static QString remainingText(qint64 ms, const QString& lead = QStringLiteral("Time Remaining: "),
                               const QString& secondsWord = QStringLiteral(" sec"));
  // "Time Remaining: 00:45:02", shown once before the first tick.
  static QString startText(qint64 ms);

 signals:
  // The remaining-time line changed ("" when blank).
  void lineChanged(const QString& text);
  // The clock stopped for good (time out): the line is to be hidden.
  void stoppedForGood();

 private:
  void tick();

  Events m_events;
  platform::Timer m_timer;
  QDateTime m_deadline;
  int m_limitMinutes = 0;
  bool m_running = false;
  bool m_warningGiven = false;
};

}  // namespace delivery
