// The captions the window manager shows are the station's own texts. Qt
// hands a platform window its title with the application display name
// appended ("Start Testing — QEX: ZOLT Test Administrator") whenever one is
// set, so the program's identity must set none.

#include <gmock/gmock.h>

#include <QEvent>
#include <QWidget>
#include <qpa/qplatformwindow.h>
#include <vector>

#include "VisitFixture.h"
#include "station/StationProgram.h"

namespace e2e {
namespace {

// Qt's composition of the title a platform window passes to the window
// manager (the X11 one joins with an em dash).
struct WindowManagerTitle : QPlatformWindow {
  static QString of(const QString& caption) { return formatWindowTitle(caption, QStringLiteral(" \u2014 ")); }
};

struct ShownWindow {
  QString caption;
  QString managerCaption;
};

// Every top-level window as it is shown, with the caption the window manager would get.
class ShownWindows : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && widget && widget->isWindow())
      windows.push_back({widget->windowTitle(), WindowManagerTitle::of(widget->windowTitle())});
    return false;
  }

  std::vector<ShownWindow> windows;
};

class WindowCaptionsTest : public VisitFixture {
 protected:
  void SetUp() override {
    VisitFixture::SetUp();
    station::nameApplication();
    qApp->installEventFilter(&shown);
  }
  void TearDown() override { qApp->removeEventFilter(&shown); }

  ShownWindows shown;
};

TEST_F(WindowCaptionsTest, TheMainWindowAndItsDialogsReachTheWindowManagerWithTheirOwnCaptions) {
  const StationRun run = play(kAdministratorStart, QStringLiteral(
                                                       "wait TMainForm\n"
                                                       "menu StartTesting1\n"
                                                       "wait TStartTestForm\n"
                                                       "click btnCancel\n"
                                                       "wait TMainForm\n"
                                                       "menu About1\n"
                                                       "wait TAboutBox\n"
                                                       "click OKButton\n"
                                                       "wait TMainForm\n"));
  expectFinished(run);

  QStringList captions;
  for (const ShownWindow& window : shown.windows) {
    captions.append(window.caption);
    EXPECT_EQ(window.managerCaption.toStdString(), window.caption.toStdString());
  }
  EXPECT_THAT(captions, ::testing::IsSupersetOf({QStringLiteral("QEX - ZOLT Test Administrator"),
                                                 QStringLiteral("Start Testing"), QStringLiteral("About")}));
}

}  // namespace
}  // namespace e2e
