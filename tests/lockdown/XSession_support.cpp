/*
 * Sets up a real X session for the lock-down tests and offers helpers that query it. A gtest
 * global environment, registered at static initialisation, starts Xvfb on a free display and then
 * openbox, points Qt at that display, and creates the one QApplication every test shares. Its
 * teardown stops them in reverse order. The outcome goes into a file-local XSession that tests
 * read through xSession(). The property and geometry queries go over Qt's own xcb connection,
 * while keyboardGrabbed uses a connection of its own.
 */
#include "lockdown/XSession.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "widgets/X11Display.h"

namespace lockdown {
namespace {

// Bounds each process start and each startup poll. kConditionPatienceMs bounds waitFor and
// startProgram.
constexpr int kStartPatienceMs = 15000;
constexpr int kConditionPatienceMs = 10000;

// Written only by the environment's SetUp. An empty display always comes with either skipReason or
// failure set.
XSession g_session;

// Answers null when Qt runs on another platform, such as offscreen, which is chosen when no
// display came up.
xcb_connection_t* connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// Xvfb is started with a single screen, so the first root is the display's only root.
xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root; }

// With only_if_exists 0 the server creates an atom not yet known; a failed request answers
// XCB_ATOM_NONE.
xcb_atom_t atom(const char* name) {
  auto* reply = xcb_intern_atom_reply(
      connection(), xcb_intern_atom(connection(), 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t found = reply ? reply->atom : static_cast<std::uint32_t>(XCB_ATOM_NONE);
  std::free(reply);
  return found;
}

// The length 4096 counts 4-byte units and the type is ANY. A property that is absent or not 32-bit
// gives an empty vector. The value length is in bytes, so three atoms give 12 bytes and three
// values.
std::vector<std::uint32_t> cardinals(xcb_window_t window, const char* property) {
  auto* reply = xcb_get_property_reply(
      connection(), xcb_get_property(connection(), 0, window, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
      nullptr);
  std::vector<std::uint32_t> values;
  if (reply && reply->format == 32) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return values;
}

// Polls with short pauses until the condition holds or the patience is over
// (before any QApplication exists: the X server and window manager coming up).
bool pollUntil(const std::function<bool()>& condition, int patienceMs) {
  // With 15000 ms of patience this makes up to 750 checks. One more check follows, so a condition
  // met during the last pause still counts.
  for (int waited = 0; waited < patienceMs; waited += 20) {
    if (condition()) return true;
    QThread::msleep(20);
  }
  return condition();
}

class XSessionEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty()) {
      g_session.skipReason = QStringLiteral("Xvfb and openbox are needed (scripts/setup-deps installs them)");
    } else {
      // openbox is tried only when Xvfb came up, because of the && short circuit.
      startServer(xvfb) && startWindowManager(openbox);
    }
    if (!g_session.display.isEmpty()) {
      qputenv("DISPLAY", g_session.display.toLocal8Bit());
      qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
      // With no display the application can still be built offscreen, so each fixture's SetUp
      // skips or fails instead of the program crashing.
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Created after the variables are set, because Qt picks its platform and display when the
    // application is constructed.
    m_app = std::make_unique<QApplication>(m_argc, m_argv);
  }

  void TearDown() override {
    // The application goes first so its X connection closes while the server is still there. The
    // window manager is then stopped before the server.
    m_app.reset();
    for (QProcess* process : {m_windowManager.get(), m_server.get()}) {
      if (!process) continue;
      process->terminate();
      if (!process->waitForFinished(5000)) process->kill();
    }
  }

 private:
  // The first number is 100 plus the process id modulo 300. For example, pid 1234 starts at 134
  // and tries up to 173.
  bool startServer(const QString& xvfb) {
    // A display number nobody holds: the lock file tells, and a server that
    // lost the race for it ends at once, so the next number is tried.
    for (int number = 100 + static_cast<int>(getpid() % 300), tries = 0; tries < 40; ++number, ++tries) {
      if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
          QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        continue;
      auto server = std::make_unique<QProcess>();
      server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      // The server serves one 1280x1024 screen at 24 bits and listens on no TCP port, only on its
      // Unix socket.
      server->start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
      if (!server->waitForStarted(kStartPatienceMs)) continue;
      const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
      // A server that lost the race ends at once (waitForFinished answers true then).
      pollUntil([&] { return QFile::exists(socket) || server->waitForFinished(0); }, kStartPatienceMs);
      // Both must hold: the server is still running and its socket exists.
      if (server->state() == QProcess::Running && QFile::exists(socket)) {
        m_server = std::move(server);
        g_session.display = QStringLiteral(":%1").arg(number);
        return true;
      }
    }
    // Reached only after all 40 numbers failed.
    g_session.failure = QStringLiteral("Xvfb did not start on any free display");
    return false;
  }

  bool startWindowManager(const QString& openbox) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is inherited; only DISPLAY is set to the new server.
    environment.insert(QStringLiteral("DISPLAY"), g_session.display);
    // Under load openbox may give up on a server that has only just come up:
    // it is started again while the patience lasts.
    const auto start = [&] {
      m_windowManager = std::make_unique<QProcess>();
      m_windowManager->setProcessEnvironment(environment);
      m_windowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      m_windowManager->start(openbox, {QStringLiteral("--config-file"),
                                       QStringLiteral(QEX_SOURCE_DIR "/tests/lockdown/openbox-rc.xml")});
      m_windowManager->waitForStarted(kStartPatienceMs);
    };
    start();
    // The window manager is up once it announces itself on the root window.
    const bool up = pollUntil(
        [&] {
          // If openbox has exited, it is started again and checked on the next poll.
          if (m_windowManager->waitForFinished(0)) start();
          QProcess probe;
          probe.setProcessEnvironment(environment);
          probe.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
          probe.waitForFinished(5000);
          return probe.readAllStandardOutput().contains("window id");
        },
        kStartPatienceMs);
    if (!up) {
      g_session.failure = QStringLiteral("openbox did not come up on ") + g_session.display;
      // Clearing the display makes SetUp fall back to offscreen, so every test reports this
      // failure.
      g_session.display.clear();
    }
    return up;
  }

  // argc and argv are kept as members because QApplication holds on to them for its whole life.
  int m_argc = 1;
  char m_name[16] = "lockdown_tests";
  char* m_argv[2] = {m_name, nullptr};
  std::unique_ptr<QProcess> m_server;
  std::unique_ptr<QProcess> m_windowManager;
  std::unique_ptr<QApplication> m_app;
};

// gtest takes ownership of the environment and runs its SetUp before the first test.
[[maybe_unused]] ::testing::Environment* const kXSession = ::testing::AddGlobalTestEnvironment(new XSessionEnvironment);

}  // namespace

const XSession& xSession() { return g_session; }

int runTool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.setProcessChannelMode(QProcess::ForwardedChannels);
  tool.start(program, arguments);
  // The station keeps running while the tool does: its answer may be what the tool waits for.
  waitFor([&] { return tool.state() == QProcess::NotRunning; });
  // A crashed tool answers -1 rather than an exit code.
  return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

std::unique_ptr<QProcess> startProgram(const QString& program, const QStringList& arguments) {
  auto process = std::make_unique<QProcess>();
  process->start(program, arguments);
  // This waits only for the process to start, not for any window it opens.
  process->waitForStarted(kConditionPatienceMs);
  return process;
}

void saveShotOnRequest(const QString& name) {
  const QString folder = qEnvironmentVariable("QEX_SHOTS_DIR");
  if (folder.isEmpty()) return;
  QCoreApplication::processEvents();  // paints still pending
  // Window 0 is the root, so the picture is the whole display.
  QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + ".png"));
}

// qWaitFor keeps processing events between checks.
bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kConditionPatienceMs); }

WindowId windowId(const QWidget* window) { return widgets::X11Display::idOf(window); }

std::uint32_t currentDesktop() {
  const std::vector<std::uint32_t> desktop = cardinals(root(), "_NET_CURRENT_DESKTOP");
  // Answers 0 when the window manager has not set the property.
  return desktop.empty() ? 0 : desktop.front();
}

bool keyboardGrabbed() {
  // A grab held by another client refuses this one, so the probe needs a connection apart from the
  // application's. It is opened on the first call and kept.
  static xcb_connection_t* const probe = xcb_connect(g_session.display.toLocal8Bit().constData(), nullptr);
  const xcb_window_t probeRoot = xcb_setup_roots_iterator(xcb_get_setup(probe)).data->root;
  auto* reply = xcb_grab_keyboard_reply(
      probe, xcb_grab_keyboard(probe, 0, probeRoot, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
      nullptr);
  const bool granted = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
  std::free(reply);
  if (granted) {
    // A granted grab is released at once so that the probe never holds the keyboard itself. The
    // flush sends the release now, since nothing else writes on this connection.
    xcb_ungrab_keyboard(probe, XCB_CURRENT_TIME);
    xcb_flush(probe);
  }
  // A missing reply also counts as grabbed.
  return !granted;
}

std::vector<WindowId> clientList() { return cardinals(root(), "_NET_CLIENT_LIST"); }

bool hasNetWmState(WindowId window, const char* state) {
  const xcb_atom_t wanted = atom(state);
  for (const std::uint32_t present : cardinals(window, "_NET_WM_STATE"))
    if (present == wanted) return true;
  return false;
}

QRect frameOnRoot(WindowId window) {
  // The geometry is read from the frame the window manager wraps the window in. A failed request
  // gives an empty QRect.
  const WindowId frame = widgets::X11Display::ofApplication()->frameOf(window);
  auto* geometry = xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), frame), nullptr);
  QRect rect;
  if (geometry) rect = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
  std::free(geometry);
  return rect;
}

void sendDeleteWindow(WindowId window) {
  // Zeroed so the unused data words go out as 0.
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom("WM_PROTOCOLS");
  event.data.data32[0] = atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  // No propagation and an empty event mask deliver the message to the client that created the
  // window.
  xcb_send_event(connection(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  xcb_flush(connection());
}

QRect rootRect() {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
  // This is the whole root, spanning every RandR monitor set on it.
  return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

}  // namespace lockdown
