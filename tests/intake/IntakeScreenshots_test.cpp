// Pictures of the registration screens and of the questionnaire screen on a
// single-choice, a two-column, a multiple-choice and the code questions, as a
// display shows them. Runs only when QEX_SCREENSHOT_DIR names a folder and a
// real display is in use (xvfb-run with QT_QPA_PLATFORM=xcb); the screen is
// taken with ImageMagick's import.

#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include "IntakeScreenFixture.h"
#include "core/PeriodFolders.h"
#include "intake/AddressForm.h"
#include "intake/DiscForm.h"
#include "intake/EmailForm.h"
#include "intake/IDForm.h"
#include "intake/NUVIKATBForm.h"
#include "intake/QuestViewForm.h"

namespace {

// Runs a local event loop for 400 ms so pending paints and layout reach the display before the
// picture; a plain sleep would process no events.
void settle() {
  QEventLoop loop;
  QTimer::singleShot(400, &loop, &QEventLoop::quit);
  loop.exec();
}

// Succeeds only when import exits with 0 and the file it wrote is non-empty; it grabs the whole
// root window, so anything in front is pictured too.
bool takeScreen(const QString& file) {
  settle();
  return QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}) == 0 &&
         QFileInfo(file).size() > 0;
}

class IntakeScreenshots : public intake::testing::IntakeScreenFixture {
 protected:
  void SetUp() override {
    // The base SetUp runs first, so the state and station tables are fresh even in a test that is
    // then skipped.
    IntakeScreenFixture::SetUp();
    folder = qEnvironmentVariable("QEX_SCREENSHOT_DIR");
    // Skipped when the variable is unset or empty, or on the offscreen platform, where import has
    // nothing to capture.
    if (folder.isEmpty() || QApplication::platformName() == QStringLiteral("offscreen"))
      GTEST_SKIP() << "no display to take pictures from";
    QDir().mkpath(folder);
  }
  // For example, a folder "/tmp/s" and the name "email" give "/tmp/s/17-email.png".
  QString file(const char* name) const { return folder + QStringLiteral("/17-") + QLatin1String(name) + QStringLiteral(".png"); }
  QString folder;
};

TEST_F(IntakeScreenshots, RegistrationScreens) {
  // The notice is written to the set folder before TDiscForm is built and removed once that form
  // is gone, so the later forms run without it.
  QFile notice(platform::hostPath(state.SetDir + QStringLiteral("DISCLOSE.RTF")));
  ASSERT_TRUE(notice.open(QIODevice::WriteOnly));
  notice.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs28\\b Your information at Cedar Valley\\b0\\par\\fs22\\par "
               "Cedar Valley Community College keeps the answers you give today with your placement results.  Advisors and "
               "the Testing Center use them to help you choose courses.  They are not shared outside the college without your "
               "written permission, except where the law requires it.\\par\\par You may ask to see or correct your record at "
               "the Registrar's Office.\\par}");
  notice.close();
  {
    // Each form lives in its own block, so it is destroyed and leaves the screen before the next
    // picture is taken.
    intake::TDiscForm form(state, {}, {}, {});
    form.show();
    form.findChild<QRadioButton*>(QStringLiteral("rbYes"))->setChecked(true);
    EXPECT_TRUE(takeScreen(file("privacy-notice")));
  }
  notice.remove();
  {
    intake::TIDForm form(state, {}, {});
    form.show();
    QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("edID")), QStringLiteral("0731955"));
    EXPECT_TRUE(takeScreen(file("student-id")));
  }
  {
    intake::TEmailForm form(state, {}, {});
    form.show();
    QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("edID")), QStringLiteral("rosa.okafor@example.org"));
    EXPECT_TRUE(takeScreen(file("email")));
  }
  {
    intake::TAddressForm form(state, {}, {});
    // The address is filled through setEntry before show, while the ID and email are typed into
    // the shown form.
    form.setEntry({QStringLiteral("22 Mill House, Unit 4"), QStringLiteral("Millbrook"), QStringLiteral("WI"),
                   QStringLiteral("53590"), QStringLiteral("6085550123")});
    form.show();
    EXPECT_TRUE(takeScreen(file("address")));
  }
  {
    intake::TNUVIKATBForm form;
    form.setEntry({QStringLiteral("0417"), QStringLiteral("0008"), QStringLiteral("Dana Reyes"),
                   QStringLiteral("Cedar Valley Community College"), {2, 1, 1}});
    form.show();
    EXPECT_TRUE(takeScreen(file("atb-settings")));
  }
}

TEST_F(IntakeScreenshots, QuestionnaireQuestions) {
  intake::CodeMethods methods{1, 4, 3, core::SetupFolderOf(state, 2)};
  const struct {
    int question;
    const char* name;
    QList<int> chosen;
  } shots[] = {{10, "single-two-lines", {2}}, {11, "single-two-columns", {5}}, {12, "multiple", {1, 3}},
               {21, "multiple-two-columns", {2, 11, 21}}, {4, "code-list", {}}, {13, "code-typed", {}}, {25, "code-by-code", {}}};
  for (const auto& shot : shots) {
    // The registration record is rebuilt per shot so each form starts from the same answers, with
    // QUESLASTNO set to that shot's question and Q13 and Q24 preset.
    freshTable(QStringLiteral("ZOLTREGT.DBF"), QStringLiteral("ZOLTREGL.DBF"),
               {{"SSN", "246813579"}, {"QUESLASTNO", std::to_string(shot.question)}, {"Q13", "3107"}, {"Q24", "5102"}});
    intake::TQuestViewForm form(state, 0, methods, false, {}, {});
    form.show();
    // For example, {1, 3} clicks the labels Response1 and then Response3.
    for (int response : shot.chosen)
      QTest::mouseClick(form.findChild<QLabel*>(QStringLiteral("Response%1").arg(response)), Qt::LeftButton);
    // Only question 4 gets its code list opened, with the second entry selected; testing list
    // first keeps forms without cbCode from being dereferenced.
    if (auto* list = form.findChild<QComboBox*>(QStringLiteral("cbCode")); list && shot.question == 4) {
      list->setCurrentIndex(1);
      list->showPopup();
    }
    // Streaming the name shows which shot failed.
    EXPECT_TRUE(takeScreen(file(shot.name))) << shot.name;
  }
}

TEST_F(IntakeScreenshots, CareerSurveyWithItsDirectionsAndClock) {
  // The inventory form gets a fresh TEMPTEST.DBF, which the fixture deletes in SetUp, built from
  // ZOLTTSTT.DBF's structure with CODE set to VRC.
  freshTable(QStringLiteral("ZOLTTSTT.DBF"), QStringLiteral("TEMPTEST.DBF"), {{"CODE", "VRC"}, {"TESTLASTNO", "1"}});
  intake::TQuestViewForm form(state, 2, {}, false, {}, {});
  form.show();
  QTest::mouseClick(form.findChild<QLabel*>(QStringLiteral("Response1")), Qt::LeftButton);
  EXPECT_TRUE(takeScreen(file("career-survey")));
}

}  // namespace
