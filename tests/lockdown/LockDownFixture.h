#pragma once
// A whole station run on the demo college under Xvfb and openbox, with what
// the examinee would see checked on the X server itself: the examinee's
// screen on top of every window, active, and the backdrop under it covering
// the whole display, full screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "e2e/VisitFixture.h"
#include "lockdown/XSession.h"
#include "widgets/VisitLockDown.h"
#include "widgets/X11Display.h"

namespace lockdown {

class LockDownFixture : public e2e::VisitFixture {
 protected:
  void SetUp() override {
    if (!xSession().skipReason.isEmpty()) GTEST_SKIP() << xSession().skipReason.toStdString();
    ASSERT_TRUE(xSession().failure.isEmpty()) << xSession().failure.toStdString();
    e2e::VisitFixture::SetUp();
  }

  static QWidget* backdrop() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == u"MainForm") return window;
    return nullptr;
  }

  // The examinee sees the screen and nothing but the station.
  static ::testing::AssertionResult holdsDisplay(const QWidget* screen) {
    const QWidget* cover = backdrop();
    if (!cover || !widgets::VisitLockDown::current()) return ::testing::AssertionFailure() << "no lock-down in force";
    auto x11 = widgets::X11Display::ofApplication();
    const WindowId top = windowId(screen);
    const WindowId under = windowId(cover);
    if (!x11->viewable(top)) return ::testing::AssertionFailure() << "the screen is not on the display";
    if (!x11->viewable(under))
      return ::testing::AssertionFailure() << "the backdrop is not on the display (" << (cover->isVisible() ? "shown" : "hidden")
                                           << ", state " << int(cover->windowState()) << ")";
    if (x11->showingDesktop()) return ::testing::AssertionFailure() << "the window manager shows the desktop";
    if (x11->activeWindow() != top) return ::testing::AssertionFailure() << "another window is active";
    const std::vector<WindowId> stacking = x11->stackingOrder();
    if (stacking.empty() || stacking.back() != top)
      return ::testing::AssertionFailure() << "another window is on top of the screen";
    if (std::find(stacking.begin(), stacking.end(), under) == stacking.end())
      return ::testing::AssertionFailure() << "the backdrop is not among the windows";
    if (!hasNetWmState(under, "_NET_WM_STATE_FULLSCREEN"))
      return ::testing::AssertionFailure() << "the backdrop is not full screen";
    if (frameOnRoot(under) != rootRect())
      return ::testing::AssertionFailure() << "the backdrop covers " << frameOnRoot(under).width() << "x"
                                           << frameOnRoot(under).height() << " of the display";
    return ::testing::AssertionSuccess();
  }

  static bool waitUntilHeld(const QWidget* screen) {
    return waitFor([screen] { return bool(holdsDisplay(screen)); });
  }
};

}  // namespace lockdown
