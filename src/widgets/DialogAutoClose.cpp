/*
 * A single-shot timer owned by a child of the dialog either runs the callback or rejects the
 * dialog when it fires. An event filter on the dialog starts the count on Show for WhenShown and
 * stops it on each Hide.
 */
#include "widgets/DialogAutoClose.h"

#include <QDialog>
#include <QEvent>

namespace widgets {

DialogAutoClose::DialogAutoClose(QDialog* dialog, int delayMs, Start start, std::function<void()> onExpiry)
    : QObject(dialog), m_dialog(dialog), m_timer(this), m_onExpiry(std::move(onExpiry)) {
  m_timer.setSingleShot(true);
  m_timer.setInterval(delayMs);
  connect(&m_timer, &platform::Timer::timeout, this, &DialogAutoClose::expire);
  m_startWhenShown = start == Start::WhenShown;
  if (!m_startWhenShown) m_timer.start();
  dialog->installEventFilter(this);
}

bool DialogAutoClose::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_dialog) {
    // A Show while the count runs does not restart it.
    if (event->type() == QEvent::Show && m_startWhenShown && !m_timer.isActive()) {
      m_timer.start();
    } else if (event->type() == QEvent::Hide) {
      // A closed dialog must not close itself later, when shown again.
      m_timer.stop();
    }
  }
  // Events are only watched, never consumed.
  return QObject::eventFilter(watched, event);
}

void DialogAutoClose::expire() {
  if (m_onExpiry) {
    m_onExpiry();
  } else {
    m_dialog->reject();
  }
}

}  // namespace widgets
