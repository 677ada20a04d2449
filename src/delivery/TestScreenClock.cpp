/*
 * Keeps a deadline on the platform clock and compares it with the current time on every one-second
 * tick, so the remaining time follows wall time rather than a count of ticks. Each tick tries, in
 * order, the one-minute warning, the expiry, a deadline long past, and otherwise writes the line.
 * Around each event callback the timer is stopped, and it is restarted only if stop() was not
 * called meanwhile.
 */
#include "delivery/TestScreenClock.h"

#include "platform/Clock.h"

namespace delivery {
namespace {

constexpr qint64 kWarningRestartMs = 61 * 1000;
// Pushed this far ahead at the time out, so that no second expiry fires.
constexpr qint64 kBeyondAnyExpirySecs = 11 * 3600 + 59 * 60 + 59;
constexpr qint64 kArmingMarginMs = 2000;

QDateTime now() { return platform::Clock::current().now(); }

}  // namespace

TestScreenClock::TestScreenClock(Events events, QObject* parent)
    : QObject(parent), m_events(std::move(events)), m_timer(this) {
  m_timer.setInterval(kTickMs);
  connect(&m_timer, &platform::Timer::timeout, this, &TestScreenClock::tick);
}

void TestScreenClock::armFor(qint64 ms) {
  m_deadline = now().addMSecs(ms);
  m_running = true;
  m_timer.start();
}

void TestScreenClock::stop() {
  m_running = false;
  m_timer.stop();
}

void TestScreenClock::setLineWords(const QString& lead, const QString& secondsWord) {
  m_lead = lead;
  m_secondsWord = secondsWord;
}

qint64 TestScreenClock::remainingMs() const { return now().msecsTo(m_deadline); }

QString TestScreenClock::remainingText(qint64 ms, const QString& lead, const QString& secondsWord) {
  const qint64 seconds = ms / 1000;
  const qint64 h = seconds / 3600;
  const qint64 m = seconds % 3600 / 60;
  const qint64 s = seconds % 60;
  QString text = lead;
  if (h != 0) text += QString::number(h) + QStringLiteral(" hr ");
  return text + QString::number(m) + QStringLiteral(" min ") + QString::number(s) + secondsWord;
}

QString TestScreenClock::startText(qint64 ms) {
  const qint64 seconds = std::max<qint64>(ms / 1000, 0);
  return QStringLiteral("Time Remaining: %1:%2:%3")
      .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
      .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void TestScreenClock::tick() {
  if (!m_running) return;
  const qint64 remaining = remainingMs();
  const qint64 seconds = remaining / 1000;
  // Division truncates toward zero, so any remainder from −59,999 to 59,999 ms counts as under one
  // minute.
  const bool underOneMinute = seconds / 60 == 0;

  if (m_warns && !m_warningGiven && underOneMinute) {
    m_warningGiven = true;
    m_timer.stop();
    if (m_events.warning) m_events.warning();
    if (!m_running) return;
    // The deadline becomes now + 61 s whatever was left, so the time the warning stays up does not
    // count.
    m_deadline = now().addMSecs(kWarningRestartMs);
    m_timer.start();
    return;
  }
  // seconds is 0 from 999 ms down, so the expiry comes within the last second before the deadline.
  if ((m_warningGiven || !m_warns) && seconds <= 0) {
    if (m_events.inTutorial && m_events.inTutorial()) {
      // Re-armed from the full limit plus the 2 s margin: a 45-minute limit gives now + 2,702,000
      // ms.
      m_deadline = now().addMSecs(qint64{m_limitMinutes} * 60 * 1000 + kArmingMarginMs);
      m_timer.stop();
      if (m_events.tutorialOverrun) m_events.tutorialOverrun();
      if (m_running) m_timer.start();
      return;
    }
    stop();
    m_deadline = m_deadline.addSecs(kBeyondAnyExpirySecs);
    emit lineChanged(QString());
    emit stoppedForGood();
    if (m_events.timeOut) m_events.timeOut();
    return;
  }
  // This is reached only when warnings are on, none has been given yet, and the deadline is 60 s
  // or more past. For example, armFor(−90000) gives seconds −90 and −90/60 = −1, so the clock
  // stops and blanks the line with neither stoppedForGood nor the time out.
  if (remaining < 0) {
    stop();
    emit lineChanged(QString());
    return;
  }
  const bool blank = m_events.timeDisplayOff && m_events.timeDisplayOff();
  emit lineChanged(blank ? QString() : lineText(remaining));
}

}  // namespace delivery
