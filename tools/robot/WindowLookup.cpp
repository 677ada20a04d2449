/*
 * Finds what a user would see and act on. `shownWindows` keeps the visible top-level widgets that
 * are not popups, tooltips or splash screens. `currentWindow` prefers the active modal widget,
 * then the active window, then a lone shown window. `findNamed`, `keyTarget` and
 * `visibleMessageBox` all read Qt's application state at call time, with nothing cached.
 */
#include "robot/WindowLookup.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace robot {

namespace {

QList<QWidget*> shownWindows() {
  QList<QWidget*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = widget->windowType();
    if (widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen) {
      windows.append(widget);
    }
  }
  return windows;
}

}  // namespace

QWidget* currentWindow() {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  // Without a window manager nothing may be active: a single window on the
  // screen is the one a user would act on.
  const QList<QWidget*> shown = shownWindows();
  return shown.size() == 1 ? shown.first() : nullptr;
}

QList<QWidget*> visibleWindows() {
  QList<QWidget*> windows = shownWindows();
  // Puts the current window first so that callers walking the list reach it before the others.
  if (QWidget* current = currentWindow()) windows.move(windows.indexOf(current), 0);
  return windows;
}

bool windowMatches(const QWidget* window, const QString& name) {
  if (!window) return false;
  if (window->objectName() == name) return true;
  for (const QMetaObject* meta = window->metaObject(); meta; meta = meta->superClass()) {
    const QString className = QString::fromLatin1(meta->className());
    // Compares with and without namespace, so "MainWindow" matches a class named
    // "station::MainWindow".
    if (className == name || className.endsWith("::" + name)) return true;
  }
  return false;
}

namespace {

QObject* findIn(QWidget* window, const QString& name) {
  if (window->objectName() == name) return window;
  // A hidden twin of a control (a page not shown) must not hide the one on screen.
  const QList<QWidget*> widgets = window->findChildren<QWidget*>(name);
  for (QWidget* widget : widgets) {
    if (widget->isVisibleTo(window)) return widget;
  }
  // Every match is hidden, so the first one found stands in.
  if (!widgets.isEmpty()) return widgets.first();
  // Actions are looked at only when no widget has the name.
  return window->findChild<QAction*>(name);
}

}  // namespace

QObject* findNamed(const QString& name) {
  // With a window current, only that window is searched, so a control in another window is not
  // found.
  if (QWidget* window = currentWindow()) return findIn(window, name);
  for (QWidget* window : visibleWindows()) {
    if (QObject* found = findIn(window, name)) return found;
  }
  return nullptr;
}

QWidget* keyTarget() {
  QWidget* window = currentWindow();
  if (!window) return nullptr;
  QWidget* focus = window->focusWidget();
  return focus ? focus : window;
}

QMessageBox* visibleMessageBox() {
  // Checking the modal box first makes the box in front win when several are open.
  if (auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); modal && modal->isVisible()) {
    return modal;
  }
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
  }
  return nullptr;
}

}  // namespace robot
