#pragma once
// Helpers for tests of modal screens: act on a modal window once it is up
// (queued before the call that blocks in its exec()), and find a named control.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qex::testing {

// Runs the action on the first modal window of the type once it is the active
// modal window (a window opened from a key handler, or nested, included).
template <typename Window>
void onModal(std::function<void(Window&)> action) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
    if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      action(*window);
    }
  });
  poll->start(0);
}

// The control of the type and name inside the window; a failure when it is missing.
template <typename W>
W* child(QWidget& window, const char* name) {
  W* found = window.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

}  // namespace qex::testing
