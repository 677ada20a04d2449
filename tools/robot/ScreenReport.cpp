/*
 * Builds the text that a failed step's report shows. describeScreen takes the window from
 * currentWindow() and lists it with its visible controls and named actions. It then lists every
 * other visible window by class, objectName and caption, and ends with the last message box text
 * passed in by the caller. Every text is quoted with escapes, so quotes and line breaks in a
 * caption or control never split a report line.
 */
#include "robot/ScreenReport.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include "robot/ControlText.h"
#include "robot/WindowLookup.h"

namespace robot {

namespace {

// Backslashes are escaped first so the ones added for quotes and line breaks are not doubled; for
// example a"b becomes "a\"b", and a two-line caption becomes one line with \n in it.
QString quoted(const QString& text) {
  QString escaped = text;
  escaped.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', "\\r").replace('\n', "\\n");
  return '"' + escaped + '"';
}

QString describeWindow(const QWidget* window) {
  return QStringLiteral("%1 %2 caption %3%4")
      .arg(QString::fromLatin1(window->metaObject()->className()),
           window->objectName().isEmpty() ? QStringLiteral("(no objectName)") : window->objectName(),
           quoted(window->windowTitle()), window->isModal() ? QStringLiteral(" (modal)") : QString());
}

// Gives an empty string for an enabled, unfocused control, so the common case adds nothing; a
// disabled control that has focus gets " (disabled, focused)".
QString states(bool enabled, bool focused) {
  QStringList words;
  if (!enabled) words << "disabled";
  if (focused) words << "focused";
  return words.isEmpty() ? QString() : " (" + words.join(", ") + ")";
}

void describeControls(const QWidget* window, QStringList& lines) {
  for (const QWidget* child : window->findChildren<QWidget*>()) {
    // isVisibleTo(window) judges visibility relative to the window, so its controls are listed
    // even while the window itself is hidden; qt_ names are Qt's own internal children.
    if (!child->isVisibleTo(window) || child->objectName().startsWith("qt_")) continue;
    const QString text = controlText(child);
    // A control with neither an objectName nor a text gives the reader nothing to go by, so it is
    // left out.
    if (child->objectName().isEmpty() && text.isEmpty()) continue;
    lines << QStringLiteral("    %1 %2 %3%4")
                 .arg(QString::fromLatin1(child->metaObject()->className()),
                      child->objectName().isEmpty() ? QStringLiteral("-") : child->objectName(), quoted(text),
                      states(child->isEnabled(), child == window->focusWidget()));
  }
  for (const QAction* action : window->findChildren<QAction*>()) {
    if (action->objectName().isEmpty() || action->objectName().startsWith("qt_")) continue;
    lines << QStringLiteral("    QAction %1 %2%3%4")
                 .arg(action->objectName(), quoted(action->text()),
                      action->isVisible() ? QString() : QStringLiteral(" (hidden)"),
                      action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
  }
}

}  // namespace

QStringList describeScreen(const QString& lastMessageText) {
  QStringList lines;
  QWidget* current = currentWindow();
  if (current) {
    lines << "current window: " + describeWindow(current);
    describeControls(current, lines);
  } else {
    lines << "current window: none";
  }
  for (const QWidget* window : visibleWindows()) {
    if (window != current) lines << "other window: " + describeWindow(window);
  }
  // A null text means no message box has been seen; an empty but non-null text still prints, as
  // "".
  lines << (lastMessageText.isNull() ? QStringLiteral("last message box: none")
                                     : "last message box: " + quoted(lastMessageText));
  return lines;
}

}  // namespace robot
