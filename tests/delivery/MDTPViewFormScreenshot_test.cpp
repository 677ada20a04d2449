// Pictures of the item screen and its quit dialog as a display shows them.
// Runs only when QEX_SCREENSHOT_DIR names a folder and a real display is in
// use (xvfb-run -a -s "-screen 0 1024x768x24" with QT_QPA_PLATFORM=xcb);
// the screen is taken with ImageMagick's import.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "ItemTestFixture.h"
#include "delivery/ItemLayoutView.h"
#include "delivery/MDTPViewForm.h"

namespace delivery {
namespace {

void settle() {
  QEventLoop loop;
  QTimer::singleShot(400, &loop, &QEventLoop::quit);
  loop.exec();
}

bool takeScreen(const QString& file) {
  settle();
  return QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}) == 0 &&
         QFileInfo(file).size() > 0;
}

class MDTPViewFormScreenshot : public testing::ItemTestFixture {};

TEST_F(MDTPViewFormScreenshot, ItemAndQuitDialog) {
  const QString folder = qEnvironmentVariable("QEX_SCREENSHOT_DIR");
  if (folder.isEmpty() || QApplication::platformName() == QStringLiteral("offscreen"))
    GTEST_SKIP() << "no display to take pictures from";
  QDir().mkpath(folder);
  writeRecord(QStringLiteral("2"), 4, 31.5 / 1440.0);
  TMDTPViewForm form(session, true);
  ASSERT_TRUE(form.openTest());
  form.startTest();
  form.show();
  form.itemView()->toggleResponse(3);
  ASSERT_TRUE(takeScreen(folder + QStringLiteral("/item-screen.png")));

  bool taken = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog->objectName() != QStringLiteral("QuitTestForm")) return;
    poll.stop();
    taken = takeScreen(folder + QStringLiteral("/quit-dialog.png"));
    dialog->findChild<QAbstractButton*>(QStringLiteral("btnReturn"))->click();
  });
  poll.start(20);
  form.findChild<QAbstractButton*>(QStringLiteral("btnQuit"))->click();
  EXPECT_TRUE(taken);
}

}  // namespace
}  // namespace delivery
