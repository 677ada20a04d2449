#include "widgets/VisitLockDown.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include "widgets/WindowManagerClose.h"
#include "widgets/X11Display.h"

namespace widgets {
namespace {

// How often the lock-down looks whether something took the display away
// unnoticed (a window of another program that took no activation from us).
constexpr int kWatchMs = 100;

QSet<X11Display::WindowId> stationWindowIds() {
  QSet<X11Display::WindowId> ids;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowHandle()) ids.insert(X11Display::idOf(window));
  }
  return ids;
}

}  // namespace

QPointer<VisitLockDown> VisitLockDown::s_current;

VisitLockDown::VisitLockDown(QWidget* backdrop) : m_backdrop(backdrop), m_x11(X11Display::ofApplication()) {
  s_current = this;
  coverMonitors();
  // A monitor plugged in (or taken away) during a visit is covered too.
  connect(qApp, &QGuiApplication::screenAdded, this, &VisitLockDown::coverMonitors);
  connect(qApp, &QGuiApplication::screenRemoved, this, &VisitLockDown::coverMonitors);
  if (QWindow* handle = m_backdrop->windowHandle())
    connect(handle, &QWindow::screenChanged, this, &VisitLockDown::coverMonitors);
  // Sees every window's events: covers that lose their state, and close
  // requests of the window manager to any window of the visit.
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, &VisitLockDown::scheduleReclaim);
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &VisitLockDown::scheduleReclaim);
  m_watch.setInterval(kWatchMs);
  connect(&m_watch, &QTimer::timeout, this, &VisitLockDown::reclaim);
  m_watch.start();
  if (m_x11) qApp->installNativeEventFilter(this);
  holdInput();
}

VisitLockDown::~VisitLockDown() {
  qApp->removeEventFilter(this);
  qApp->removeNativeEventFilter(this);
  m_watch.stop();
  releaseInput();
  qDeleteAll(m_extraCovers);
  if (s_current == this) s_current = nullptr;
}

VisitLockDown* VisitLockDown::current() { return s_current; }

QList<QWidget*> VisitLockDown::coverWindows() const { return QList<QWidget*>{m_backdrop} + m_extraCovers; }

void VisitLockDown::coverMonitors() {
  qDeleteAll(m_extraCovers);
  m_extraCovers.clear();
  // The backdrop covers the monitor it stands on, which need not be the primary one.
  const QScreen* backdropScreen = m_backdrop->screen();
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen == backdropScreen) continue;
    auto* cover = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    cover->setObjectName(QStringLiteral("MonitorCover"));
    cover->setAutoFillBackground(true);
    QPalette white = cover->palette();
    white.setColor(QPalette::Window, Qt::white);
    cover->setPalette(white);
    refuseWindowManagerClose(cover);
    cover->setGeometry(screen->geometry());
    m_extraCovers.append(cover);
  }
  for (QWidget* cover : coverWindows()) coverFullScreen(cover);
}

void VisitLockDown::coverFullScreen(QWidget* window) {
  window->winId();
  if (m_x11) m_x11->stickToAllDesktops(X11Display::idOf(window));
  window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
  window->show();
}

QWidget* VisitLockDown::frontWindow() const {
  QWidget* modal = QApplication::activeModalWidget();
  return modal && modal->isVisible() ? modal : m_backdrop;
}

// Whether another program, the window manager or the examinee took any part
// of the display or the input away from the station.
bool VisitLockDown::displayTaken(QWidget* front) {
  if (QGuiApplication::applicationState() != Qt::ApplicationActive) return true;
  if (!m_x11) return false;
  if (m_x11->showingDesktop()) {
    m_x11->stopShowingDesktop();
    return true;
  }
  const QSet<X11Display::WindowId> ours = stationWindowIds();
  if (!ours.contains(m_x11->activeWindow())) return true;
  const std::vector<X11Display::WindowId> stacking = m_x11->stackingOrder();
  if (!stacking.empty() && !ours.contains(stacking.back())) return true;
  QList<QWidget*> shown = coverWindows();
  shown.append(front);
  for (const QWidget* window : shown) {
    if (!m_x11->viewable(X11Display::idOf(window))) return true;
  }
  return false;
}

void VisitLockDown::reclaim() {
  if (!m_backdrop->isVisible()) return;
  // A popup (an open drop-down list) holds the input itself for its moment
  // and lets go of it when it closes.
  if (QApplication::activePopupWidget()) {
    m_inputHeld = false;
    return;
  }
  bool restored = false;
  for (QWidget* cover : coverWindows()) {
    if (cover->isMinimized() || !cover->isFullScreen()) {
      coverFullScreen(cover);
      restored = true;
    }
  }
  QWidget* front = frontWindow();
  if (front->isMinimized()) {
    front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
    front->show();
    restored = true;
  }
  keepOnEveryDesktop();
  if (displayTaken(front)) {
    for (QWidget* cover : coverWindows()) cover->raise();
    front->raise();
    front->activateWindow();
    if (m_x11) m_x11->focus(X11Display::idOf(front));
    restored = true;
  }
  if (restored) {
    ++m_reclaims;
    // A window that was off the display took the grabs with it.
    m_inputHeld = false;
  }
  if (m_suspensions == 0 && !m_inputHeld) holdInput();
}

// Every window of the visit stays on the screen whichever desktop is shown.
// Qt names the current desktop as a window's when it maps it, so this is
// asked again of the window manager once the window is up.
void VisitLockDown::keepOnEveryDesktop() {
  if (!m_x11) return;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !window->windowHandle()) continue;
    const X11Display::WindowId id = X11Display::idOf(window);
    if (!m_x11->onAllDesktops(id)) m_x11->stickToAllDesktops(id);
  }
}

void VisitLockDown::scheduleReclaim() {
  if (m_reclaimScheduled) return;
  m_reclaimScheduled = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_reclaimScheduled = false;
        reclaim();
      },
      Qt::QueuedConnection);
}

bool VisitLockDown::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      if (isWindowManagerClose(*event) && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        event->ignore();
        return true;
      }
      break;
    case QEvent::Show:
      keepAboveBackdrop(watched);
      break;
    case QEvent::WindowStateChange:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && coverWindows().contains(widget)) scheduleReclaim();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

bool VisitLockDown::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  if (X11Display::endsKeyboardGrab(message)) {
    // Perhaps another client's grab that ended; grabbing again costs nothing then.
    m_inputHeld = false;
    scheduleReclaim();
  } else if (const std::optional<X11Display::WindowId> mapped = X11Display::mappedWindow(message)) {
    // Every event of the display passes here: the covers are looked at only for a map.
    for (const QWidget* cover : coverWindows()) {
      if (cover->windowHandle() && X11Display::idOf(cover) == *mapped) scheduleReclaim();
    }
  }
  return false;
}

// A window of the visit that no other window owns belongs to the backdrop:
// window managers (and a kiosk compositor) keep it above the full-screen
// backdrop and centre it there instead of treating it as a window of its own.
void VisitLockDown::keepAboveBackdrop(QObject* shown) {
  auto* window = qobject_cast<QWidget*>(shown);
  if (!window || !window->isWindow() || coverWindows().contains(window)) return;
  QWindow* handle = window->windowHandle();
  if (handle && !handle->transientParent()) handle->setTransientParent(m_backdrop->windowHandle());
}

void VisitLockDown::holdInput() {
  if (!m_x11 || QApplication::activePopupWidget()) return;
  m_inputHeld = m_x11->grabInput(X11Display::idOf(m_backdrop));
}

void VisitLockDown::releaseInput() {
  if (m_x11) m_x11->releaseInput();
  m_inputHeld = false;
}

VisitLockDown::Suspension::Suspension() : m_lockDown(VisitLockDown::current()) {
  if (!m_lockDown) return;
  ++m_lockDown->m_suspensions;
  m_lockDown->releaseInput();
}

VisitLockDown::Suspension::~Suspension() {
  if (m_lockDown && --m_lockDown->m_suspensions == 0) m_lockDown->holdInput();
}

}  // namespace widgets
