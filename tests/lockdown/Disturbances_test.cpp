// On a real desktop (Xvfb with openbox) the examinee tries what a desktop
// offers on the verification, message, tutorial and item screens: the window
// manager's close request, its show-desktop key and request, a switch to
// another desktop by key and by request, and a window of another program.
// Each time the screen must stay on top and active over the full-screen
// backdrop, and stay as it was.

#include <QKeyEvent>
#include <QLabel>
#include <QSet>
#include <map>

#include "e2e/VisitScripts.h"
#include "lockdown/LockDownFixture.h"
#include "robot/WindowLookup.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace lockdown {
namespace {

// What a screen shows: every visible control's name and text.
QStringList screenState(const QWidget* screen) {
  QStringList shown;
  for (const QWidget* control : screen->findChildren<QWidget*>()) {
    if (!control->isVisibleTo(screen) || control->objectName().isEmpty()) continue;
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) text = button->text() + (button->isEnabled() ? "" : " (off)");
    if (const auto* title = qobject_cast<const widgets::TitlePanel*>(control)) text = title->caption() + " " + title->rightText();
    shown << control->objectName() + ": " + text;
  }
  shown.sort();
  return shown;
}

// Counts what reaches the station from outside: close requests of the window
// manager and key presses.
class Arrivals : public QObject {
 public:
  Arrivals() { qApp->installEventFilter(this); }
  ~Arrivals() override { qApp->removeEventFilter(this); }
  int closeRequests = 0;
  QList<QKeyCombination> keys;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType()) ++closeRequests;
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
      keys << static_cast<QKeyEvent*>(event)->keyCombination();
    return false;
  }
};

QString hex(WindowId id) { return QStringLiteral("0x%1").arg(id, 0, 16); }

class DisturbancesTest : public LockDownFixture {
 protected:
  // Every disturbance on one screen; failures name the screen and the disturbance.
  void disturb(QWidget* screen) {
    const std::string name = screen->objectName().toStdString();
    ASSERT_TRUE(waitUntilHeld(screen)) << name << ": before anything: " << holdsDisplay(screen).message();
    const QStringList before = screenState(screen);
    const auto unchanged = [&](const char* what) {
      EXPECT_TRUE(screen->isVisible()) << name << " closed after " << what;
      EXPECT_EQ(QApplication::activeModalWidget(), screen) << name << " after " << what;
      EXPECT_EQ(screenState(screen), before) << name << " changed after " << what;
      EXPECT_TRUE(waitUntilHeld(screen)) << name << " after " << what << ": " << holdsDisplay(screen).message();
      // Keys pressed now must go to the station, not to the window manager.
      EXPECT_TRUE(waitFor(keyboardGrabbed)) << name << " after " << what << ": the station does not hold the keyboard";
      saveShotOnRequest(QStringLiteral("16-lockdown-%1-%2").arg(screen->objectName(), QString(what).replace(' ', '-')));
    };
    Arrivals arrivals;

    // The window manager's own close (openbox passes it on only to windows
    // that offer a close button), then the request it would send, to the
    // backdrop and to the screen. Qt drops the backdrop's, a window under a
    // modal one; once the screen's has come, the backdrop's was dealt with.
    for (const QWidget* target : {static_cast<const QWidget*>(backdrop()), static_cast<const QWidget*>(screen)})
      EXPECT_EQ(runTool("wmctrl", {"-i", "-c", hex(windowId(target))}), 0);
    const int requests = arrivals.closeRequests;
    sendDeleteWindow(windowId(backdrop()));
    sendDeleteWindow(windowId(screen));
    ASSERT_TRUE(waitFor([&] { return arrivals.closeRequests > requests; })) << name << ": no close request came";
    unchanged("close requests");

    // The keys go to the station, which holds the keyboard, not to the window manager.
    EXPECT_EQ(runTool("xdotool", {"key", "super+d"}), 0);
    ASSERT_TRUE(waitFor([&] { return arrivals.keys.contains(QKeyCombination(Qt::MetaModifier, Qt::Key_D)); }))
        << name << ": Super+D did not reach the station";
    unchanged("Super+D");
    EXPECT_EQ(runTool("xdotool", {"key", "super+F2"}), 0);
    ASSERT_TRUE(waitFor([&] { return arrivals.keys.contains(QKeyCombination(Qt::MetaModifier, Qt::Key_F2)); }))
        << name << ": Super+F2 did not reach the station";
    unchanged("Super+F2");
    // The same asked of the window manager directly: show the desktop, then
    // switch to the other desktop. The window manager answers requests in
    // order, so once the desktop has changed it has shown the desktop too.
    EXPECT_EQ(runTool("wmctrl", {"-k", "on"}), 0);
    const std::uint32_t desktop = currentDesktop();
    EXPECT_EQ(runTool("wmctrl", {"-s", desktop == 0 ? "1" : "0"}), 0);
    ASSERT_TRUE(waitFor([&] { return currentDesktop() != desktop; })) << name << ": the desktop did not switch";
    unchanged("show-desktop and a desktop switch");

    const std::vector<WindowId> clients = clientList();
    const auto other = startProgram("xmessage", {"-display", xSession().display, "a window of another program"});
    ASSERT_TRUE(waitFor([&] { return clientList().size() > clients.size(); })) << name << ": xmessage did not appear";
    unchanged("another program's window");
    other->kill();
    other->waitForFinished();
  }

  void disturbOnceEach(QWidget* window) {
    for (const char* kind : {"TNameOkForm", "TMessageForm", "MDTPMsgForm", "MDTPViewForm"}) {
      if (!robot::windowMatches(window, kind) || disturbed.contains(kind)) continue;
      disturbed.insert(kind);
      disturb(window);
    }
  }

  QSet<QString> disturbed;
};

TEST_F(DisturbancesTest, EveryExamineeScreenHoldsTheDisplayAgainstTheDesktop) {
  windowFound = [this](QWidget* window) { disturbOnceEach(window); };
  const e2e::Examinee examinee{"LOCKE", "DANA", "R", "555010101", "03041999"};
  const e2e::StationRun run =
      play(e2e::kAdministratorStart,
           e2e::onTestClock() + e2e::newExamineeUpToTheTests(examinee) +
               e2e::mathTest(e2e::answerItems({1}) + e2e::quitItemTest()) +
               e2e::mathTest(e2e::answerItems({2}) + e2e::quitItemTest()) + e2e::printedReportAndLetters(2) +
               e2e::administratorReleasesFinishPage(combination(), true));
  expectFinished(run);
  EXPECT_EQ(disturbed, (QSet<QString>{"TNameOkForm", "TMessageForm", "MDTPMsgForm", "MDTPViewForm"}));
}

}  // namespace
}  // namespace lockdown
