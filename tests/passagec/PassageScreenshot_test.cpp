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

// The answer list opened from the screen, taken while it is up.
bool takeListScreen(TMainRAVKForm& form, const QString& file) {
  bool taken = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog->objectName() != QStringLiteral("RAVKListForm")) return;
    poll.stop();
    taken = takeScreen(file);
    dialog->findChild<QAbstractButton*>(QStringLiteral("btnReturn"))->click();
  });
  poll.start(20);
  form.openList();
  return taken;
}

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

  EXPECT_TRUE(takeListScreen(*form, folder + QStringLiteral("/passage-answer-list.png")));
}

// The demo's other forms: a tutorial page, the practice, a test page with
// answers chosen, and the answer list where the form has one.
struct DemoShots {
  const char* file;
  int formType;
  int tutorialPage;
  int practicePage;
  int testPage;
  std::vector<std::pair<int, int>> answers;  // question, choice on the test page
};

TEST_F(PassageScreenshot, EveryDemoFormsPages) {
  const DemoShots forms[] = {{"RAVKE2A", 4, 4, 8, 13, {{1, 2}, {2, 1}, {3, 2}}},
                             {"HOLMEPT1", 6, 3, 5, 7, {{1, 3}, {2, 3}}},
                             {"HOLMEPT2", 8, 3, 5, 7, {{1, 4}, {2, 2}}},
                             {"HOLMESL1", 16, 2, 4, 6, {{1, 4}}},
                             {"BOWRRD01", 23, 1, 2, 5, {{1, 4}, {2, 2}, {3, 1}}}};
  for (const DemoShots& shots : forms) {
    SCOPED_TRACE(shots.file);
    QFile file(QStringLiteral(QEX_SOURCE_DIR "/tools/democollege/passages/%1.txt").arg(QLatin1String(shots.file)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    install(shots.formType, source(QString::fromUtf8(file.readAll())), 30);
    writeRecord({}, 0, 30.0 / 1440.0);
    auto form = openForm(shots.formType);
    const QString name = folder + QStringLiteral("/passage-") + QString::fromLatin1(shots.file).toLower();
    form->showPage(shots.tutorialPage);
    ASSERT_TRUE(takeScreen(name + QStringLiteral("-tutorial.png")));
    form->showPage(shots.practicePage);
    form->chooseAnswer(u'X', 1, 2);
    ASSERT_TRUE(takeScreen(name + QStringLiteral("-practice.png")));
    form->showPage(shots.testPage);
    for (const auto& [question, choice] : shots.answers) form->chooseAnswer(u'Q', question, choice);
    ASSERT_TRUE(takeScreen(name + QStringLiteral("-page.png")));
    if (form->toolbar()->isPresent(ToolbarControl::List)) {
      EXPECT_TRUE(takeListScreen(*form, name + QStringLiteral("-answer-list.png")));
    }
  }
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
