/*
 * Talks to the X server directly over Qt's xcb connection. It reads EWMH properties of the root
 * window and of other windows, sends EWMH client messages to the root for the window manager to
 * act on, grabs and releases the keyboard and pointer, and recognises raw focus and map events.
 * ofApplication gives an instance only when the application runs on X11 and a root screen exists.
 * Atom names are resolved once and cached per instance, and requests that change state are
 * followed by a flush so they reach the server at once.
 */
#include "widgets/X11Display.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>

namespace widgets {
namespace {

// _NET_WM_DESKTOP value of a window shown on every desktop.
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
// Source indication of a request sent on behalf of an ordinary application.
constexpr std::uint32_t kFromApplication = 1;

// xcb allocates its replies with malloc, so they must be released with free(); ReplyPtr does this
// on every return path, and a null reply is left alone.
template <typename Reply>
struct FreeReply {
  void operator()(Reply* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply<Reply>>;

}  // namespace

// A widget without a window handle falls back to QWidget::winId(), which creates the native
// window.
X11Display::WindowId X11Display::idOf(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return static_cast<WindowId>(handle ? handle->winId() : window->winId());
}

std::unique_ptr<X11Display> X11Display::ofApplication() {
  // The native interface is null on any platform other than X11, so the caller then gets no
  // display.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return nullptr;
  xcb_connection_t* connection = x11->connection();
  // Only the first screen's root is used.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen) return nullptr;
  return std::unique_ptr<X11Display>(new X11Display(connection, screen->root));
}

X11Display::X11Display(xcb_connection_t* connection, WindowId root) : m_connection(connection), m_root(root) {}

std::uint32_t X11Display::atom(const char* name) {
  // Cached lookups save a round trip. A failed lookup is cached as XCB_ATOM_NONE too, so it is not
  // retried.
  if (const auto known = m_atoms.constFind(name); known != m_atoms.constEnd()) return *known;
  // only_if_exists is 0, so the server creates the atom if it does not know it yet.
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
  const std::uint32_t found = reply ? reply->atom : static_cast<std::uint32_t>(XCB_ATOM_NONE);
  m_atoms.insert(name, found);
  return found;
}

std::vector<std::uint32_t> X11Display::cardinals(WindowId window, const char* property) {
  // Reads up to 4096 32-bit units of any type without deleting the property.
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(m_connection, 0, window, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
  const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, nullptr));
  // A missing property, an error, or data not in 32-bit items gives an empty list.
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // The value length is counted in bytes, so dividing it by four gives the number of 32-bit items.
  return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

void X11Display::sendToRoot(const char* message, const std::vector<std::uint32_t>& data, WindowId window) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom(message);
  // A client message carries at most five 32-bit items: extra data is dropped, and missing items
  // stay zero.
  for (std::size_t i = 0; i < data.size() && i < 5; ++i) event.data.data32[i] = data[i];
  // Sent to the root with the substructure masks, as EWMH asks, so that the window manager
  // receives it; window names the window the message is about.
  xcb_send_event(m_connection, 0, m_root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
}

bool X11Display::grabInput(WindowId window) {
  // owner_events is 1, so the station's own windows still receive their events normally. Both
  // grabs are requested before either reply is read, so both cost a single round trip.
  const auto keyboard = xcb_grab_keyboard(m_connection, 1, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                          XCB_GRAB_MODE_ASYNC);
  const auto pointer =
      xcb_grab_pointer(m_connection, 1, window,
                       XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION,
                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
  const ReplyPtr<xcb_grab_keyboard_reply_t> keyboardReply(xcb_grab_keyboard_reply(m_connection, keyboard, nullptr));
  const ReplyPtr<xcb_grab_pointer_reply_t> pointerReply(xcb_grab_pointer_reply(m_connection, pointer, nullptr));
  // True only when both grabs succeeded.
  return keyboardReply && keyboardReply->status == XCB_GRAB_STATUS_SUCCESS && pointerReply &&
         pointerReply->status == XCB_GRAB_STATUS_SUCCESS;
}

void X11Display::releaseInput() {
  xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
  xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
  flush();
}

void X11Display::focus(WindowId window) {
  // Asks the window manager to activate the window, with source 1 for an ordinary application, and
  // also sets the X input focus directly; focus falls back to the parent if the window stops being
  // viewable.
  sendToRoot("_NET_ACTIVE_WINDOW", {kFromApplication, XCB_CURRENT_TIME, 0}, window);
  xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
  flush();
}

void X11Display::stickToAllDesktops(WindowId window) {
  // Before mapping the property is what the window manager reads; afterwards
  // only the request counts.
  xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1,
                      &kAllDesktops);
  sendToRoot("_NET_WM_DESKTOP", {kAllDesktops, kFromApplication}, window);
  flush();
}

bool X11Display::onAllDesktops(WindowId window) {
  const std::vector<std::uint32_t> desktop = cardinals(window, "_NET_WM_DESKTOP");
  // Only the first value counts, and a window without the property is not on all desktops.
  return !desktop.empty() && desktop.front() == kAllDesktops;
}

X11Display::WindowId X11Display::activeWindow() {
  const std::vector<std::uint32_t> active = cardinals(m_root, "_NET_ACTIVE_WINDOW");
  // Gives 0 when the window manager publishes no active window; 0 is not among the station's ids,
  // so displayTaken then reports the display as taken.
  return active.empty() ? 0 : active.front();
}

// EWMH lists the windows from bottom to top, so the last id is the topmost client.
std::vector<X11Display::WindowId> X11Display::stackingOrder() { return cardinals(m_root, "_NET_CLIENT_LIST_STACKING"); }

bool X11Display::showingDesktop() {
  const std::vector<std::uint32_t> showing = cardinals(m_root, "_NET_SHOWING_DESKTOP");
  return !showing.empty() && showing.front() != 0;
}

void X11Display::stopShowingDesktop() {
  // The message's window field stays 0.
  sendToRoot("_NET_SHOWING_DESKTOP", {0});
  flush();
}

bool X11Display::viewable(WindowId window) {
  const ReplyPtr<xcb_get_window_attributes_reply_t> reply(
      xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
  // A window that is unmapped, or has an unmapped ancestor, is not viewable, and an error reply
  // also gives false.
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Walks up the parents to the window whose parent is the root, which is the frame a reparenting
// window manager puts around the window. A window with no parent but the root is its own frame,
// and a failed query stops at the window reached so far.
X11Display::WindowId X11Display::frameOf(WindowId window) {
  WindowId current = window;
  for (;;) {
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, current), nullptr));
    if (!tree || tree->parent == tree->root || tree->parent == XCB_NONE) return current;
    current = tree->parent;
  }
}

void X11Display::flush() { xcb_flush(m_connection); }

bool X11Display::endsKeyboardGrab(const void* xcbEvent) {
  const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
  // The top bit marks an event sent by another client, so it is masked off before the type is
  // compared.
  const std::uint8_t type = event->response_type & 0x7f;
  if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT) return false;
  // Focus-in and focus-out events share one layout, so the mode field is read the same way for
  // both. UNGRAB mode means the focus moved because a grab ended.
  return static_cast<const xcb_focus_in_event_t*>(xcbEvent)->mode == XCB_NOTIFY_MODE_UNGRAB;
}

std::optional<X11Display::WindowId> X11Display::mappedWindow(const void* xcbEvent) {
  const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
  // The same mask drops the sent-by-another-client bit.
  if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) return std::nullopt;
  return static_cast<const xcb_map_notify_event_t*>(xcbEvent)->window;
}

}  // namespace widgets
