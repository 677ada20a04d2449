// A close request of the window manager (what a title bar's or task bar's
// "Close" sends) reaches an examinee screen as a spontaneous close event; the
// screen stays, while the station's own close() still ends it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "widgets/ExamineeScreen.h"

namespace widgets {
namespace {

TEST(WindowManagerCloseTest, AnExamineeScreenRefusesTheWindowManagerButNotTheStation) {
  ExamineeScreen screen(ExamineeScreen::Conduct{});
  int finished = 0;
  QObject::connect(&screen, &QDialog::finished, [&finished] { ++finished; });
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));

  // The request as the platform passes on the window manager's.
  EXPECT_FALSE(QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(screen.windowHandle()));
  EXPECT_TRUE(screen.isVisible());
  EXPECT_EQ(finished, 0);

  EXPECT_TRUE(screen.close());
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace widgets
