#pragma once
// Helpers of the login screen tests: acting on the next modal window of a
// class, and keys sent the way the keyboard sends them.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ModalTesting.h"
#include "intake/LoginErrForm.h"

namespace intake::testing {

using qex::testing::onModal;

// Sends a key press and release to the widget, without QTest's shortcut pass.
inline void sendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// Shows the screen as the entry points do (modal, active) without blocking.
inline bool showActive(QWidget& screen) {
  screen.show();
  screen.activateWindow();
  return QTest::qWaitFor([&] { return QApplication::activeWindow() == &screen; });
}

// Answers every login error dialog that comes up with a key press and keeps
// its message, so that a test sees an unexpected error instead of waiting on
// it for ever.
class LoginErrorCatcher {
 public:
  LoginErrorCatcher() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      if (auto* dialog = qobject_cast<TLoginErrForm*>(QApplication::activeModalWidget())) {
        messages << dialog->message();
        QTest::keyClick(dialog, Qt::Key_Space);
      }
    });
    m_poll.start(0);
  }

  QStringList messages;

 private:
  QTimer m_poll;
};

template <typename W>
W* child(const QWidget& window, const char* name) {
  return window.findChild<W*>(QString::fromLatin1(name));
}

// Types into the focused widget of the window, as the examinee would.
inline void typeText(QWidget& window, const QString& text) {
  QWidget* focused = window.focusWidget() ? window.focusWidget() : &window;
  QTest::keyClicks(focused, text);
}

inline void pressKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focused = window.focusWidget() ? window.focusWidget() : &window;
  QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
}

}  // namespace intake::testing
