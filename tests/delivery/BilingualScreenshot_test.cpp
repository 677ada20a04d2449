// Pictures of the bilingual screen (a tutorial page in English, a test page in
// Spanish) and of the writing sample as a display shows them. Runs only when
// QEX_SCREENSHOT_DIR names a folder and a real display is in use (xvfb-run
// with QT_QPA_PLATFORM=xcb); the screen is taken with ImageMagick's import.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "BilingualTestFixture.h"
#include "EssayTestFixture.h"
#include "delivery/EssayEditor.h"

namespace delivery {
namespace {

bool takeScreen(const QString& file) {
  QEventLoop loop;
  QTimer::singleShot(400, &loop, &QEventLoop::quit);
  loop.exec();
  return QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}) == 0 &&
         QFileInfo(file).size() > 0;
}

QString screenshotFolder() {
  const QString folder = qEnvironmentVariable("QEX_SCREENSHOT_DIR");
  if (folder.isEmpty() || QApplication::platformName() == QStringLiteral("offscreen")) return {};
  QDir().mkpath(folder);
  return folder;
}

// A tutorial page with the language choices in a panel and a test page whose
// question sits in a panel inside the page's panel.
std::vector<BilingualRow> pictureForm() {
  using testing::bilingualPanel;
  using testing::bilingualText;
  std::vector<BilingualRow> rows;
  const QString page = QStringLiteral("PageC");
  rows.push_back(bilingualPanel(2, QStringLiteral("PnlPage"), page, QRect(4, 4, 612, 372)));
  rows.push_back(bilingualText(2, QStringLiteral("TxtTitle"), QStringLiteral("PnlPage"), 0, 0, QRect(20, 20, 570, 110),
                               QStringLiteral("Choose the language of the instructions.  /  Escoja el idioma de las "
                                              "instrucciones.  Then click Next.  /  Luego oprima Next.")));
  rows.push_back(bilingualPanel(2, QStringLiteral("PnlLang"), QStringLiteral("PnlPage"), QRect(150, 160, 320, 110)));
  rows.push_back(bilingualText(2, QStringLiteral("DLang1"), QStringLiteral("PnlLang"), 0, 0, QRect(30, 20, 260, 28), {}));
  rows.push_back(bilingualText(2, QStringLiteral("DLang2"), QStringLiteral("PnlLang"), 0, 0, QRect(30, 60, 260, 28), {}));
  rows.push_back(bilingualPanel(17, QStringLiteral("PnlPage"), page, QRect(4, 4, 612, 372)));
  rows.push_back(bilingualPanel(17, QStringLiteral("PnlItem"), QStringLiteral("PnlPage"), QRect(10, 10, 592, 220)));
  testing::addBilingualQuestion(rows, 17, u'Q', 3, QStringLiteral("PnlItem"), 16);
  rows.back().element.text = testing::bilingualRtf(QStringLiteral("íbamos a ser"));
  rows[rows.size() - 5].element.text = testing::bilingualRtf(QStringLiteral("3.  Ayer nosotros ____ al mercado."));
  rows[rows.size() - 4].element.text = testing::bilingualRtf(QStringLiteral("vamos"));
  rows[rows.size() - 3].element.text = testing::bilingualRtf(QStringLiteral("fuimos"));
  rows[rows.size() - 2].element.text = testing::bilingualRtf(QStringLiteral("iremos"));
  return rows;
}

class BilingualScreenshot : public testing::BilingualTestFixture {};

TEST_F(BilingualScreenshot, TutorialPageInEnglishAndTestPageInSpanish) {
  const QString folder = screenshotFolder();
  if (folder.isEmpty()) GTEST_SKIP() << "no display to take pictures from";
  install(4, pictureForm());
  auto form = openForm(4);
  form->showPage(2);
  ASSERT_TRUE(takeScreen(folder + QStringLiteral("/bilingual-english.png")));
  form->setLanguage(BilingualLanguage::Spanish);
  form->showPage(17);
  form->chooseAnswer(u'Q', 3, 2);
  clock.advance(1000);
  ASSERT_TRUE(takeScreen(folder + QStringLiteral("/bilingual-spanish.png")));
}

class EssayScreenshot : public testing::EssayTestFixture {};

TEST_F(EssayScreenshot, WritingPhase) {
  const QString folder = screenshotFolder();
  if (folder.isEmpty()) GTEST_SKIP() << "no display to take pictures from";
  auto form = openEssay();
  form->startWriting();
  form->editor()->setEssayText(QStringLiteral(
      "La persona que más admiro es mi abuela.\r\nElla llegó a Texas en 1962 sin saber inglés; "
      "¡aprendió sola, leyendo el periódico cada mañana!\r\n¿Por qué la admiro? Porque nunca se rindió."));
  clock.advance(1000);
  ASSERT_TRUE(takeScreen(folder + QStringLiteral("/essay.png")));
}

}  // namespace
}  // namespace delivery
