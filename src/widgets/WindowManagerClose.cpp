/*
 * Refuses spontaneous close events, which come from outside the program, while close events the
 * program sends itself still close the window.
 */
#include "widgets/WindowManagerClose.h"

#include <QEvent>
#include <QWidget>

namespace widgets {
namespace {

// Lives as the window's child, so it is deleted with the window, and it filters only its own
// parent's events.
class CloseRefusal final : public QObject {
 public:
  explicit CloseRefusal(QWidget* window) : QObject(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent() || !isWindowManagerClose(*event)) return false;
    event->ignore();
    return true;
  }
};

}  // namespace

bool isWindowManagerClose(const QEvent& event) { return event.type() == QEvent::Close && event.spontaneous(); }

void refuseWindowManagerClose(QWidget* window) { new CloseRefusal(window); }

}  // namespace widgets
