// Pictures of the passage screen on the demo college's RAVK 1 form and on a
// RAVK 3 page with a sentence blank, as a display shows them: a tutorial page,
// a two-area passage page, the blank and the answer list. Runs only when
// QEX_SCREENSHOT_DIR names a folder and a real display is in use (xvfb-run
// with QT_QPA_PLATFORM=xcb); the screen is taken with ImageMagick's import.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "core/BuildSettings.h"
#include "delivery/PassageTestFixture.h"
#include "delivery/PassagePageView.h"
#include "passagec/PassageSource.h"
#include "platform/DrivePath.h"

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

const char* const kRavkThreePage =
    "page 13\n"
    "passage 1\n"
    "text P1 left size 380\n"
    "| [b]Passage 1[/b]\n"
    "|\n"
    "| Every autumn the geese fly south over the lake.  The farmers know that the cold weather will                    soon after\n"
    "| they hear the birds.  Children run out to watch them pass.\n"
    "blank 1 at 178,66 size 76x18\n"
    "question 1 right\n"
    "| 1.\n"
    "choice A\n| arrive\nchoice B\n| arrives\nchoice C\n| arrived\nchoice D\n| arriving\n";

class PassageScreenshot : public testing::PassageTestFixture {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("QEX_SCREENSHOT_DIR");
    if (folder.isEmpty() || QApplication::platformName() == QStringLiteral("offscreen"))
      GTEST_SKIP() << "no display to take pictures from";
    QDir().mkpath(folder);
  }

  std::vector<PassageRow> source(const QString& text) { return passagec::ParsePassageSource(text, {}).rows; }

  QString folder;
};

TEST_F(PassageScreenshot, TutorialPassagePageAndAnswerList) {
  QFile file(QStringLiteral(QEX_SOURCE_DIR "/tools/democollege/passages/RAVKRA.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  install(0, source(QString::fromUtf8(file.readAll())), 30);
  writeRecord({}, 0, 30.0 / 1440.0);
  auto form = openForm(0);
  form->showPage(6);
  ASSERT_TRUE(takeScreen(folder + QStringLiteral("/passage-tutorial.png")));
  form->showPage(8);
  form->chooseAnswer(u'X', 2, 3);
  ASSERT_TRUE(takeScreen(folder + QStringLiteral("/passage-practice.png")));
  form->showPage(13);
  form->chooseAnswer(u'Q', 1, 1);
  form->chooseAnswer(u'Q', 2, 2);
  ASSERT_TRUE(takeScreen(folder + QStringLiteral("/passage-page.png")));

  bool taken = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog->objectName() != QStringLiteral("RAVKListForm")) return;
    poll.stop();
    taken = takeScreen(folder + QStringLiteral("/passage-answer-list.png"));
    dialog->findChild<QAbstractButton*>(QStringLiteral("btnReturn"))->click();
  });
  poll.start(20);
  form->openList();
  EXPECT_TRUE(taken);
}

TEST_F(PassageScreenshot, RavkThreeSentenceBlank) {
  install(4, source(QString::fromLatin1(kRavkThreePage)));
  auto form = openForm(4);
  form->showPage(13);
  form->chooseAnswer(u'Q', 1, 1);
  ASSERT_TRUE(takeScreen(folder + QStringLiteral("/passage-ravk3-blank.png")));
}

}  // namespace
}  // namespace delivery
