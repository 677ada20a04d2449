#pragma once
// The lock-down tests run the station on a real X server (Xvfb) under a real
// window manager (openbox with tests/lockdown/openbox-rc.xml), both started
// by the test program on a free display before its QApplication. Without Xvfb
// or openbox installed (scripts/setup-deps installs both) every test skips
// with that reason; an X server that is installed but does not come up fails
// them.

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace lockdown {

struct XSession {
  QString display;       // ":93" once the server and window manager are up
  QString skipReason;    // the tools are not installed
  QString failure;       // the tools are there but did not start
};
const XSession& xSession();

// Runs an X tool (xdotool, wmctrl) on the test display to its end; answers
// its exit code.
int runTool(const QString& program, const QStringList& arguments);
// Starts a program that stays up (a window of another program).
std::unique_ptr<QProcess> startProgram(const QString& program, const QStringList& arguments);

// With QEX_SHOTS_DIR set, saves a picture of the whole display there as NAME.png.
void saveShotOnRequest(const QString& name);

// Polls the condition on the event loop until it holds or 10 seconds pass.
bool waitFor(const std::function<bool()>& condition);

// The X server's view of windows, on the application's own connection.
using WindowId = std::uint32_t;
WindowId windowId(const QWidget* window);
std::uint32_t currentDesktop();
std::vector<WindowId> clientList();
bool hasNetWmState(WindowId window, const char* state);
// The window's outer rectangle (with the window manager's frame) on the root.
QRect frameOnRoot(WindowId window);
QRect rootRect();
// Whether some client holds the keyboard: a probe on a connection of its
// own is refused a grab (and lets go at once of a grab it was granted).
bool keyboardGrabbed();
// The close request a window manager or task bar sends a window:
// WM_PROTOCOLS / WM_DELETE_WINDOW.
void sendDeleteWindow(WindowId window);

}  // namespace lockdown
