#include "widgets/ForegroundClaim.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace widgets {

QPointer<ForegroundClaim> ForegroundClaim::s_holder;

ForegroundClaim::ForegroundClaim(QWidget* window) : QObject(window), m_window(window) {
  window->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, &ForegroundClaim::applicationStateChanged);
  if (window->isActiveWindow()) s_holder = this;
}

ForegroundClaim::~ForegroundClaim() { release(); }

bool ForegroundClaim::isHeld() const { return s_holder == this; }

bool ForegroundClaim::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window) {
    if (event->type() == QEvent::WindowActivate) {
      s_holder = this;
    } else if (event->type() == QEvent::Hide) {
      release();
    } else if (event->type() == QEvent::WindowDeactivate && QApplication::activeWindow() != nullptr) {
      // Another window of the station took over (a dialog over the screen):
      // it keeps itself in front if it needs to. Losing to another program
      // leaves no active window here, and the claim stands.
      release();
    }
  }
  return QObject::eventFilter(watched, event);
}

void ForegroundClaim::applicationStateChanged(Qt::ApplicationState state) {
  if (state == Qt::ApplicationActive || !isHeld() || !m_window->isVisible()) return;
  m_window->raise();
  m_window->activateWindow();
}

void ForegroundClaim::release() {
  if (isHeld()) s_holder = nullptr;
}

}  // namespace widgets
