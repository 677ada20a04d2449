/*
 * Tests the auto-post mode against its panel. Entering the mode fills the two file lists and
 * selects the saved choices. Start and Stop switch polling and the panel's controls. Each tick of
 * the fixture's clock scans the delivery folder and hands each settled record to the window's
 * runRecord. Close saves the choices and gives control back. The fixture's window logs every
 * request from the mode as a line in calls, so tests compare the exact sequence.
 */
#include "autopost/screens/AutoPostMode.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "autopost/screens/AutoPostPanel.h"
#include "core/ZoltCptSettings.h"
#include "posting/RegistrationFixture.h"

namespace autopost {
namespace {

using posting::testing::kStation;

// The demo college's station, whose delivery folder holds the demo's three
// records, with the mode's panel and a main window that records what the
// mode asks of it.
class AutoPostModeTest : public posting::testing::RegistrationFixture {
 protected:
  void SetUp() override {
    RegistrationFixture::SetUp();
    AutoPostWindow window;
    // Each callback appends one line to calls. runRecord also checks the state during a session
    // and returns sessionSends as the session's result.
    window.setAdministrationEnabled = [this](bool enabled) { calls << (enabled ? "menus on" : "menus off"); };
    window.minimise = [this] { calls << "minimise"; };
    window.showAdministratorWindow = [this] { calls << "administrator window"; };
    window.endProgram = [this] { calls << "end"; };
    window.reportError = [this](const QString& text) { calls << "error " + text; };
    window.runRecord = [this](const QString& path, const DownloadedRecord& r) {
      // Only the file name after the last backslash is kept, so the line does not depend on the
      // station's path.
      calls << "record " + path.section(u'\\', -1) + u' ' + r.examineeId;
      EXPECT_TRUE(panel.isHidden()) << "the panel stays up while the examinee is on screen";
      EXPECT_FALSE(state.AutoPostActive) << "a tick during the session would start another scan";
      return sessionSends;
    };
    // The window is moved into the mode. Its lambdas capture this, so they reach the running
    // test's panel, calls and sessionSends.
    mode = std::make_unique<AutoPostMode>(session, panel, std::move(window));
  }

  // The settings are written before enter() is called, and the tests rely on enter() reading them.
  void saveChoices(const QString& profile, const QString& options, bool autoStop) {
    const core::ZoltCptSettings settings = core::ZoltCptSettings::in(kStation);
    settings.set(core::ZoltCptSettings::AccuplacerBranchingProfile, profile);
    settings.set(core::ZoltCptSettings::AccuplacerTestingOptions, options);
    settings.set(core::ZoltCptSettings::AccuplacerAutoStop, autoStop);
  }

  static QStringList entries(const QComboBox* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
    return names;
  }
  QStringList delivered() const {
    return QDir(platform::hostPath(kStation + QStringLiteral("download"))).entryList(QDir::Files, QDir::Name);
  }
  QStringList recordCalls() const { return calls.filter(QStringLiteral("record ")); }
  // Ticks of Timer2 until the records have settled and been taken.
  void pollFor(int seconds) {
    for (int i = 0; i < seconds; ++i) clock.advance(1000);
  }
  // The idle state the mode must return to: Start labelled &Start, Hide disabled, the choice lists
  // and labels enabled, and login at the station allowed again.
  void expectInactive() {
    EXPECT_FALSE(mode->polling());
    EXPECT_EQ(panel.btnStart->text(), "&Start");
    EXPECT_EQ(panel.StatusBar1->text(), "Inactive");
    EXPECT_FALSE(panel.btnHide->isEnabled());
    EXPECT_TRUE(panel.cbBranchingProfiles->isEnabled());
    EXPECT_TRUE(panel.lblTestingOptions->isEnabled());
    EXPECT_FALSE(state.AutoPostActive);
    EXPECT_TRUE(state.LoginAtStation);
  }

  TAutoPostPanel panel;
  std::unique_ptr<AutoPostMode> mode;
  QStringList calls;
  bool sessionSends = true;
};

TEST_F(AutoPostModeTest, EnteringListsTheFilesAndTakesTheSavedChoices) {
  saveChoices(QStringLiteral("ACCUDOWN.CPR"), QStringLiteral("STANDARD.COP"), true);
  // The saved profile comes first in the profile list, and the options list is in name order. The
  // only window request is turning the menus off.
  mode->enter(false, false);

  EXPECT_EQ(entries(panel.cbBranchingProfiles).first(), "ACCUDOWN.CPR");
  EXPECT_TRUE(entries(panel.cbBranchingProfiles).contains("MATHPLAC.CPR"));
  EXPECT_EQ(entries(panel.cbTestingOptions), (QStringList{"CLASSDGN.COP", "DOWNLOAD.COP", "KEYBOARD.COP", "LETTERS.COP", "STANDARD.COP"}));
  EXPECT_EQ(panel.selectedProfile(), "ACCUDOWN.CPR");
  EXPECT_EQ(panel.selectedOptions(), "STANDARD.COP");
  EXPECT_EQ(panel.cbBranchingProfiles->maxVisibleItems(), 20);
  EXPECT_TRUE(panel.chkAutoStop->isChecked());
  EXPECT_TRUE(panel.btnStart->isEnabled());
  EXPECT_TRUE(state.AutoPostMode);
  EXPECT_EQ(state.BranchingProfileFile, "ACCUDOWN.CPR");
  EXPECT_EQ(state.TestingOptionsFile, "STANDARD.COP");
  EXPECT_EQ(calls, (QStringList{"menus off"}));
  expectInactive();
  // The session tables the imports fill are there.
  EXPECT_TRUE(exists(kStation + "SCORES.DBF"));
}

TEST_F(AutoPostModeTest, StartWaitsForBothListsAndASavedFileThatIsGoneIsNotSelected) {
  // GONE.CPR is not among the files, so no profile is selected and Start stays disabled. Picking a
  // profile enables Start and writes the choice to state at once.
  saveChoices(QStringLiteral("GONE.CPR"), QStringLiteral("STANDARD.COP"), false);
  mode->enter(false, false);
  EXPECT_EQ(panel.selectedProfile(), "");
  EXPECT_FALSE(panel.btnStart->isEnabled());
  EXPECT_FALSE(panel.chkAutoStop->isChecked());

  panel.cbBranchingProfiles->setCurrentText(QStringLiteral("MATHPLAC.CPR"));
  EXPECT_TRUE(panel.btnStart->isEnabled());
  EXPECT_EQ(state.BranchingProfileFile, "MATHPLAC.CPR");
}

TEST_F(AutoPostModeTest, StartAndStopSwitchThePollingAndThePanel) {
  saveChoices(QStringLiteral("ACCUDOWN.CPR"), QStringLiteral("STANDARD.COP"), false);
  mode->enter(false, false);
  // Start locks the choice lists and labels, sets AutoPostActive and clears LoginAtStation. Hide
  // asks the window to minimise, and a second click on the same button stops polling.
  panel.btnStart->click();
  EXPECT_TRUE(mode->polling());
  EXPECT_EQ(panel.btnStart->text(), "&Stop");
  EXPECT_EQ(panel.StatusBar1->text(), "Active");
  EXPECT_TRUE(panel.btnHide->isEnabled());
  EXPECT_FALSE(panel.cbTestingOptions->isEnabled());
  EXPECT_FALSE(panel.lblBranchingProfiles->isEnabled());
  EXPECT_TRUE(state.AutoPostActive);
  EXPECT_FALSE(state.LoginAtStation);

  panel.btnHide->click();
  EXPECT_TRUE(calls.contains("minimise"));
  panel.btnStart->click();
  expectInactive();
}

TEST_F(AutoPostModeTest, PollingTakesTheDeliveredRecordsInNameOrderOnTheTimerTicks) {
  saveChoices(QStringLiteral("ACCUDOWN.CPR"), QStringLiteral("STANDARD.COP"), false);
  mode->enter(false, false);
  pollFor(5);
  EXPECT_TRUE(recordCalls().isEmpty()) << "nothing is taken before Start";

  panel.btnStart->click();
  // Four one-second ticks are enough for the three records to settle and be taken in name order.
  // Each file is removed after its session has sent scores.
  pollFor(4);
  EXPECT_EQ(recordCalls(), (QStringList{"record AC100231.TXT 501234567", "record AC100232.TXT C0045821",
                                        "record AC100233.TXT 512908833"}));
  EXPECT_TRUE(delivered().isEmpty());
  EXPECT_FALSE(panel.isHidden()) << "the panel comes back after each record";
  EXPECT_TRUE(mode->polling());
  EXPECT_TRUE(state.AutoPostActive);
}

TEST_F(AutoPostModeTest, ASessionThatSendsNoScoresStopsPollingAndLeavesItsFile) {
  saveChoices(QStringLiteral("ACCUDOWN.CPR"), QStringLiteral("STANDARD.COP"), false);
  mode->enter(false, false);
  // From here on, runRecord reports that no scores were sent. The scan still runs all three
  // records, but every file stays and polling stops, so five more seconds take nothing.
  sessionSends = false;
  panel.btnStart->click();
  pollFor(4);
  // The rest of the scan still runs; the timer is off afterwards.
  EXPECT_EQ(recordCalls().size(), 3);
  EXPECT_EQ(delivered(), (QStringList{"AC100231.TXT", "AC100232.TXT", "AC100233.TXT"}));
  expectInactive();
  pollFor(5);
  EXPECT_EQ(recordCalls().size(), 3);
}

TEST_F(AutoPostModeTest, CloseSavesTheChoicesAndGivesTheWindowBack) {
  saveChoices(QStringLiteral("ACCUDOWN.CPR"), QStringLiteral("STANDARD.COP"), false);
  mode->enter(false, false);
  // The changed options file and the auto-stop box are saved at Close even while polling. The
  // window is then asked for the administrator window, and after that for the menus on.
  panel.cbTestingOptions->setCurrentText(QStringLiteral("KEYBOARD.COP"));
  panel.chkAutoStop->setChecked(true);
  panel.btnStart->click();
  calls.clear();
  panel.btnClose->click();

  const core::ZoltCptSettings settings = core::ZoltCptSettings::in(kStation);
  EXPECT_EQ(settings.get(core::ZoltCptSettings::AccuplacerTestingOptions), "KEYBOARD.COP");
  EXPECT_EQ(settings.get(core::ZoltCptSettings::AccuplacerBranchingProfile), "ACCUDOWN.CPR");
  EXPECT_TRUE(settings.get(core::ZoltCptSettings::AccuplacerAutoStop));
  EXPECT_EQ(calls, (QStringList{"administrator window", "menus on"}));
  EXPECT_FALSE(state.AutoPostMode);
  EXPECT_TRUE(panel.isHidden());
  expectInactive();
}

TEST_F(AutoPostModeTest, AModeEnteredAtStartUpWithChoicesFromTheCommandLineKeepsThemAndEndsAtClose) {
  saveChoices(QStringLiteral("MATHPLAC.CPR"), QStringLiteral("KEYBOARD.COP"), false);
  // At start-up, choices already in state win over the saved ones, and Close does not save them,
  // so the settings still hold MATHPLAC.CPR. The last request is ending the program, not the
  // administrator window.
  state.BranchingProfileFile = QStringLiteral("ACCUDOWN.CPR");
  state.TestingOptionsFile = QStringLiteral("STANDARD.COP");
  mode->enter(true, true, false);
  EXPECT_TRUE(panel.isHidden()) << "start-up shows the panel at its end";
  mode->startAfterStartUp();
  EXPECT_FALSE(panel.isHidden());
  EXPECT_TRUE(mode->polling()) << "both lists chosen: polling at once";
  EXPECT_EQ(panel.selectedProfile(), "ACCUDOWN.CPR");

  panel.btnClose->click();
  EXPECT_EQ(core::ZoltCptSettings::in(kStation).get(core::ZoltCptSettings::AccuplacerBranchingProfile), "MATHPLAC.CPR");
  EXPECT_EQ(calls.last(), "end");
}

TEST_F(AutoPostModeTest, AtStartUpWithoutChoicesThePanelWaitsForThem) {
  // Empty saved choices leave both lists unselected, so startAfterStartUp shows the panel without
  // starting to poll.
  saveChoices(QString(), QString(), false);
  mode->enter(true, false, false);
  mode->startAfterStartUp();
  EXPECT_FALSE(mode->polling());
  EXPECT_FALSE(panel.btnStart->isEnabled());
}

}  // namespace
}  // namespace autopost
