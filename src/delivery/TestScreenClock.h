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
  // Without the one-minute warning (the writing sample) the time out comes
  // when the Deadline is reached.
  void setWarns(bool warns) { m_warns = warns; }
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
  // The words of the ticking line ("Tiempo restante: " and " seg" on the
  // bilingual screen in Spanish).
  void setLineWords(const QString& lead, const QString& secondsWord);
  // The ticking line for a remaining time, in the words in force.
  QString lineText(qint64 ms) const { return remainingText(ms, m_lead, m_secondsWord); }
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
  QString m_lead = QStringLiteral("Time Remaining: ");
  QString m_secondsWord = QStringLiteral(" sec");
  bool m_running = false;
  bool m_warns = true;
  bool m_warningGiven = false;
};

}  // namespace delivery
