#pragma once
// An examinee's window cannot be closed from outside: a close request of the
// window manager (a title-bar or task-bar "Close", _NET_CLOSE_WINDOW) reaches
// Qt as a spontaneous close event and is refused, while the station's own
// close() and accept()/reject() still end the window.

class QWidget;
class QEvent;

namespace widgets {

// REQUIRES: window is a top-level widget; the refusal lives as its child.
void refuseWindowManagerClose(QWidget* window);

// Whether the event is a close request from outside the program.
bool isWindowManagerClose(const QEvent& event);

}  // namespace widgets
