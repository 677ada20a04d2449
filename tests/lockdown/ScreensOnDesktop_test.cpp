// The examinee's screens as a window manager places them on a real display
// (Xvfb with openbox): the help screen, the tutorial's toolbar page, the
// answer list and the quit dialog of a test, the progress window. Dialogs of a
// test screen stand centred on it and wholly on the display; the progress
// window is on the display before its work starts. With QEX_SHOTS_DIR set each
// of them is also saved there as a picture of the display.

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <utility>

#include "e2e/VisitScripts.h"
#include "lockdown/LockDownFixture.h"
#include "robot/WindowLookup.h"
#include "station/ProgressForm.h"

namespace lockdown {
namespace {

// The shares of the rectangle's pixels that are white and that are nearly black.
std::pair<double, double> whiteAndDark(const QImage& picture, const QRect& area) {
  int white = 0;
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      if (pixel == qRgb(255, 255, 255)) ++white;
      if (qGray(pixel) < 64) ++dark;
    }
  }
  const double all = static_cast<double>(area.width()) * area.height();
  return {white / all, dark / all};
}

class ScreensOnDesktopTest : public LockDownFixture {};

TEST_F(ScreensOnDesktopTest, TestDialogsStandCentredOnTheirTestScreen) {
  QStringList seen;
  windowFound = [&](QWidget* window) {
    const QString name = window->objectName();
    // The tutorial is waited for on every page; one of them explains the toolbar.
    if (const QWidget* tools = window->findChild<QWidget*>("pnlToolbarPage"); tools && tools->isVisible())
      saveShotOnRequest("16-tutorial-page5");
    if (name == u"HelpForm" || name == u"MDTPMsgForm") {
      EXPECT_TRUE(waitUntilHeld(window)) << name.toStdString() << ": " << holdsDisplay(window).message();
    }
    if (name == u"HelpForm") saveShotOnRequest("16-help");
    if (name == u"MDTPListForm" || name == u"QuitTestForm") {
      EXPECT_TRUE(waitUntilHeld(window)) << name.toStdString() << ": " << holdsDisplay(window).message();
      const QWidget* owner = window->parentWidget()->window();
      const QRect frame = frameOnRoot(windowId(window));
      const QRect under = frameOnRoot(windowId(owner));
      EXPECT_LE((frame.center() - under.center()).manhattanLength(), 2) << name.toStdString();
      EXPECT_TRUE(rootRect().contains(frame)) << name.toStdString() << " hangs outside the display";
      saveShotOnRequest(name == u"QuitTestForm" ? "16-quit-dialog" : "16-answer-list");
    }
    seen << name;
  };
  const e2e::Examinee examinee{"SHOTWELL", "ROBIN", "T", "555020202", "01021998"};
  // The tutorial waits on every page, its toolbar page among them.
  QString tutorial;
  for (int page = 0; page < 8; ++page) tutorial += "wait MDTPMsgForm\nclick btnNext\n";
  tutorial += "click btnStartTest\nwait MDTPViewForm\n";
  const QString firstTest = e2e::nextPage() + tutorial + e2e::answerItems({1, 2}) +
                            "click btnHelp\nwait HelpForm\nclick btnReturn\nwait MDTPViewForm\n"
                            "click btnList\nwait MDTPListForm\nclick btnReturn\nwait MDTPViewForm\n" +
                            e2e::quitItemTest() + e2e::nextPage();
  const e2e::StationRun run =
      play(e2e::kAdministratorStart, e2e::onTestClock() + e2e::newExamineeUpToTheTests(examinee) + firstTest +
                                         e2e::mathTest(e2e::answerItems({2}) + e2e::quitItemTest()) +
                                         e2e::printedReportAndLetters(2) +
                                         e2e::administratorReleasesFinishPage(combination(), true));
  expectFinished(run);
  for (const char* name : {"HelpForm", "MDTPListForm", "QuitTestForm"}) EXPECT_TRUE(seen.contains(name)) << name;
}

TEST_F(ScreensOnDesktopTest, TheProgressWindowIsOnTheDisplayBeforeItsWorkStarts) {
  std::pair<double, double> shares{0, 0};
  station::TProgressForm form([&] {
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    shares = whiteAndDark(picture, frameOnRoot(windowId(&form)).intersected(rootRect()));
    saveShotOnRequest("16-progress-window");
  });
  form.runModal();
  // A window not yet painted shows the black display behind it: painted, it
  // is a white page with the bold message on it.
  EXPECT_GT(shares.first, 0.5) << "the window was not painted when the work began";
  EXPECT_GT(shares.second, 0.002) << "no message on the window when the work began";
  EXPECT_LT(shares.second, 0.2) << "the window was not painted when the work began";
}

}  // namespace
}  // namespace lockdown
