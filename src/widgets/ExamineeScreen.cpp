#include "widgets/ExamineeScreen.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include "widgets/ExamineeArea.h"
#include "widgets/ForegroundClaim.h"
#include "widgets/WindowManagerClose.h"

namespace widgets {
namespace {

// update() on a window alone repaints nothing under opaque children that
// cover it (the backdrop's panel); every widget is asked.
void redrawWhole(QWidget* window) {
  window->update();
  for (QWidget* child : window->findChildren<QWidget*>()) child->update();
}

}  // namespace

ExamineeScreen::ExamineeScreen(Conduct conduct, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_conduct(std::move(conduct)),
      m_watch(this),
      m_claim(new ForegroundClaim(this)) {
  setModal(true);
  m_watch.setInterval(m_conduct.watchIntervalMs);
  connect(&m_watch, &platform::Timer::timeout, this, &ExamineeScreen::watchSession);
  refuseWindowManagerClose(this);
  placeOnScreen();
  // Installed on the application so that the guard sees a key before the
  // shortcut map and the focused control do.
  qApp->installEventFilter(this);
}

ExamineeScreen::~ExamineeScreen() { qApp->removeEventFilter(this); }

bool ExamineeScreen::holdsForeground() const { return m_claim->isHeld(); }

void ExamineeScreen::placeOnScreen() {
  const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
  if (m_conduct.placement == Placement::FullScreen) {
    setGeometry(display ? display->geometry() : QRect(QPoint(0, 0), kExamineeScreenSize));
  } else if (m_conduct.placement == Placement::Centred) {
    centreOnOwner(this);
  } else {
    setFixedSize(kExamineeScreenSize);
    move(examineeArea(display).topLeft());
  }
}

void ExamineeScreen::showEvent(QShowEvent* event) {
  // A centred screen knows its size only once its constructor has run, and
  // its owner's place only now.
  if (m_conduct.placement == Placement::Centred) placeOnScreen();
  QDialog::showEvent(event);
  m_closedByWatch = false;
  m_guarded.reset();
  m_redrawBeneathPending = true;
  if (m_conduct.sessionGo) m_watch.start();
}

void ExamineeScreen::hideEvent(QHideEvent* event) {
  m_watch.stop();
  QDialog::hideEvent(event);
}

void ExamineeScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) saveState();
  QDialog::changeEvent(event);
}

void ExamineeScreen::watchSession() {
  if (m_conduct.sessionGo()) return;
  m_watch.stop();
  m_closedByWatch = true;
  reject();
}

// The kiosk compositor (cage) can leave on the display what a closed screen
// showed around a smaller successor: with the full-screen backdrop alone
// between the two it shows the backdrop's own buffer, then draws the next
// screen into an older frame, repainted only where the new screen stands.
// The windows beneath draw themselves again once this screen is up, after
// its first frame, and the compositor draws them anew with it.
void ExamineeScreen::redrawWindowsBeneath() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != this && window->isVisible()) redrawWhole(window);
  }
}

bool ExamineeScreen::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Expose && m_redrawBeneathPending && watched == windowHandle() && windowHandle()->isExposed()) {
    m_redrawBeneathPending = false;
    // Queued: the expose draws and hands over this screen's frame first.
    QMetaObject::invokeMethod(this, &ExamineeScreen::redrawWindowsBeneath, Qt::QueuedConnection);
  }
  if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType() ||
      static_cast<QWidget*>(watched)->window() != this || !isVisible()) {
    return QDialog::eventFilter(watched, event);
  }
  const auto& key = *static_cast<QKeyEvent*>(event);
  if (alreadyGuarded(watched, key)) {
    m_guarded->event = event;
    m_guarded->type = type;
    m_guarded->receiver = watched;
    if (m_guarded->swallowed) event->accept();
    return m_guarded->swallowed;
  }
  const bool swallowed = guardKey(key);
  m_guarded = GuardedKey{event, type, watched, key.key(), key.modifiers(), key.timestamp(), swallowed};
  // An accepted ShortcutOverride keeps the shortcut map from acting on a key
  // the guard consumed; the key press that follows is dropped here as well.
  if (swallowed) event->accept();
  return swallowed;
}

// One key-down reaches this filter several times: first offered to the
// shortcut map (ShortcutOverride), then delivered (KeyPress), and each passed
// on from the focused control up to the screen while no one accepts it. The
// guard sees it once.
bool ExamineeScreen::alreadyGuarded(const QObject* receiver, const QKeyEvent& event) const {
  if (!m_guarded || !m_guarded->samePress(event)) return false;
  if (m_guarded->type == QEvent::ShortcutOverride && event.type() == QEvent::KeyPress) return true;
  if (m_guarded->event != &event || m_guarded->type != event.type()) return false;
  for (const QObject* below = m_guarded->receiver; below; below = below->parent()) {
    if (below->parent() == receiver) return true;
  }
  return false;
}

bool ExamineeScreen::guardKey(const QKeyEvent& event) {
  saveState();
  if (!m_conduct.keyGuard) return false;
  return m_conduct.keyGuard(ExamineeKey::fromEvent(event));
}

}  // namespace widgets
