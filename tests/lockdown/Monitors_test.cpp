// A station with more than one monitor (the Xvfb display split into two
// RandR monitors, which openbox sees as two heads): while a visit runs, every
// monitor is covered by a full-screen window of the station, also when a
// monitor comes or goes in the middle of the visit.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "lockdown/XSession.h"
#include "widgets/VisitLockDown.h"

namespace lockdown {
namespace {

class MonitorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xSession().skipReason.isEmpty()) GTEST_SKIP() << xSession().skipReason.toStdString();
    ASSERT_TRUE(xSession().failure.isEmpty()) << xSession().failure.toStdString();
    backdrop.setObjectName(QStringLiteral("MainForm"));
  }
  void TearDown() override {
    if (split) joinMonitors();
  }

  // Xvfb's one output becomes the left half; the right half is a monitor of its own.
  void splitMonitors() {
    split = true;
    ASSERT_EQ(runTool("xrandr", {"--setmonitor", "LEFT", "640/169x1024/270+0+0", "screen"}), 0);
    ASSERT_EQ(runTool("xrandr", {"--setmonitor", "RIGHT", "640/169x1024/270+640+0", "none"}), 0);
    ASSERT_TRUE(waitFor([] { return QGuiApplication::screens().size() == 2; })) << "Qt did not see two monitors";
  }
  void joinMonitors() {
    split = false;
    runTool("xrandr", {"--delmonitor", "RIGHT"});
    runTool("xrandr", {"--delmonitor", "LEFT"});
    EXPECT_TRUE(waitFor([] { return QGuiApplication::screens().size() == 1; })) << "Qt still sees two monitors";
  }

  // Every monitor has a viewable full-screen window of the lock-down that covers exactly it.
  static ::testing::AssertionResult everyMonitorCovered(const widgets::VisitLockDown& lockDown) {
    for (const QScreen* screen : QGuiApplication::screens()) {
      // In the X server's pixels: after a visit Qt's scale for the examinee
      // screens is still in force, and it keeps a screen's corner unscaled.
      const QRect area(screen->geometry().topLeft(), screen->geometry().size() * screen->devicePixelRatio());
      bool covered = false;
      for (const QWidget* cover : lockDown.coverWindows()) {
        if (!cover->windowHandle()) continue;
        const WindowId id = windowId(cover);
        covered = covered || (hasNetWmState(id, "_NET_WM_STATE_FULLSCREEN") && frameOnRoot(id) == area);
      }
      if (!covered) {
        return ::testing::AssertionFailure() << "the monitor at " << area.x() << "," << area.y() << " (" << area.width()
                                             << "x" << area.height() << ") is not covered";
      }
    }
    return ::testing::AssertionSuccess();
  }

  QWidget backdrop;
  bool split = false;
};

TEST_F(MonitorsTest, EveryMonitorIsCoveredFullScreenWhicheverTheBackdropStandsOn) {
  splitMonitors();
  // The proctor's main window, which becomes the backdrop, may stand on either monitor.
  for (int standsOn : {0, 1}) {
    QWidget mainWindow;
    const QPoint corner = QGuiApplication::screens().at(standsOn)->geometry().topLeft();
    mainWindow.setGeometry(QRect(corner + QPoint(20, 20), QSize(200, 100)));
    mainWindow.show();
    ASSERT_TRUE(waitFor([&] { return mainWindow.screen() == QGuiApplication::screens().at(standsOn); }));
    const widgets::VisitLockDown lockDown(&mainWindow);
    EXPECT_EQ(lockDown.coverWindows().size(), 2);
    EXPECT_TRUE(waitFor([&] { return bool(everyMonitorCovered(lockDown)); }))
        << "backdrop on monitor " << standsOn << ": " << everyMonitorCovered(lockDown).message();
  }
}

TEST_F(MonitorsTest, AMonitorThatComesOrGoesDuringTheVisitIsCoveredOrLetGo) {
  const widgets::VisitLockDown lockDown(&backdrop);
  ASSERT_TRUE(waitFor([&] { return bool(everyMonitorCovered(lockDown)); })) << everyMonitorCovered(lockDown).message();

  splitMonitors();
  EXPECT_TRUE(waitFor([&] { return bool(everyMonitorCovered(lockDown)); })) << everyMonitorCovered(lockDown).message();

  joinMonitors();
  EXPECT_EQ(lockDown.coverWindows().size(), 1);
  EXPECT_TRUE(waitFor([&] { return bool(everyMonitorCovered(lockDown)); })) << everyMonitorCovered(lockDown).message();
}

}  // namespace
}  // namespace lockdown
