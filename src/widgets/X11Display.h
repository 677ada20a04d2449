#pragma once
// What the lock-down asks of an X11 display beyond what Qt offers: the input
// grabs, the window manager's view of the desktop (which window is active,
// the stacking order, "show desktop") and windows kept on every desktop.
// Absent on any other platform (the Wayland kiosk, offscreen tests).

#include <QByteArray>
#include <QHash>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct xcb_connection_t;
class QWidget;

namespace widgets {

class X11Display {
 public:
  using WindowId = std::uint32_t;

  // The X window of a shown top-level widget. Not QWidget::winId(), which
  // keeps an old number when the platform makes the window afresh (a change
  // of window flags does).
  static WindowId idOf(const QWidget* window);

  // The display of the running application when it is on the xcb platform.
  static std::unique_ptr<X11Display> ofApplication();

  // Active grabs of the keyboard and the pointer on the window, reporting our
  // own windows' events as usual; answers whether both grabs were granted (a
  // window that is not viewable, or another client's grab, refuses them).
  bool grabInput(WindowId window);
  void releaseInput();

  // Gives the window the input focus straight away, whatever the window
  // manager decided.
  void focus(WindowId window);
  // Asks the window manager to show the window on every desktop.
  void stickToAllDesktops(WindowId window);
  bool onAllDesktops(WindowId window);

  // The window manager's properties on the root window.
  WindowId activeWindow();
  std::vector<WindowId> stackingOrder();  // bottom to top
  bool showingDesktop();
  void stopShowingDesktop();

  bool viewable(WindowId window);
  // The outermost window the window manager keeps for the client window (its
  // frame), or the window itself when it has none.
  WindowId frameOf(WindowId window);

  void flush();

  // Whether an event of the application's connection tells that a grab of
  // the keyboard ended (ours among them: our grab window went off the
  // display, or something let go of it), and the window an event tells was
  // mapped, if it tells that.
  static bool endsKeyboardGrab(const void* xcbEvent);
  static std::optional<WindowId> mappedWindow(const void* xcbEvent);

 private:
  explicit X11Display(xcb_connection_t* connection, WindowId root);
  std::uint32_t atom(const char* name);
  std::vector<std::uint32_t> cardinals(WindowId window, const char* property);
  void sendToRoot(const char* message, const std::vector<std::uint32_t>& data, WindowId window = 0);

  xcb_connection_t* m_connection;
  WindowId m_root;
  QHash<QByteArray, std::uint32_t> m_atoms;  // interned once per name
};

}  // namespace widgets
