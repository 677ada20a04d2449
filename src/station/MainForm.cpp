/*
 * TMainForm is the station's single window. It switches between an administrator form, with menus,
 * a tool bar and a banner, and a frameless examinee form held by a VisitLockDown. FormCreate runs
 * startUp, which claims the single instance, settles the folders and the optional remote setup,
 * checks that a college exists, reads the settings, and turns the command line into a StartForm.
 * From there a one-examinee start runs its visit from a single-shot timer, and other starts wait
 * for Start Testing or for auto-post mode's runRecord. Every menu action goes through guarded.
 * endProgram closes the window, and closeEvent emits programEnded exactly once with m_exitCode.
 */
#include "station/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "autopost/AccuplacerImport.h"
#include "autopost/screens/AutoPostMode.h"
#include "autopost/screens/AutoPostPanel.h"
#include "core/CptHandOver.h"
#include "core/FolderHelpers.h"
#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "core/StartUpOpenSessionCleanUp.h"
#include "core/StartUpRemoteMode.h"
#include "core/StationTables.h"
#include "core/StdIdSettings.h"
#include "core/TestingPeriods.h"
#include "core/ZoltTaSettings.h"
#include "core/screens/AboutBox.h"
#include "core/screens/DisplayResolutionForm.h"
#include "core/screens/PasswordForm.h"
#include "core/screens/StartTestForm.h"
#include "maintenance/OpenSessionForm.h"
#include "maintenance/RestoreForm.h"
#include "maintenance/TestPreview.h"
#include "platform/Clock.h"
#include "platform/DisplaySize.h"
#include "platform/FileError.h"
#include "platform/FileOps.h"
#include "platform/HostConfig.h"
#include "platform/SingleInstance.h"
#include "platform/Timer.h"
#include "posting/AddDataForm.h"
#include "remote/screens/RemoteStation.h"
#include "station/FirstRun.h"
#include "station/SessionDataSending.h"
#include "station/SessionDriver.h"
#include "station/TestDispatch.h"
#include "widgets/ExamineeArea.h"
#include "widgets/VisitLockDown.h"

namespace station {

using core::AddBackslash;
using core::CptHandOverError;
using core::CptHandOverExaminee;
using core::DeleteOldOpenSessions;
using core::DisplayResolutionSize;
using core::ParseCommandLine;
using core::PrepareStationTables;
using core::ReadCptHandOverFile;
using core::ProgramIcon;
using core::ProgramTerminated;
using core::SessionDataKind;
using core::SessionState;
using core::StartForm;
using core::StartsInRemoteMode;
using core::StdIdSettings;
using core::TAboutBox;
using core::TDisplayResolutionForm;
using core::TestingPeriodFor;
using core::ZoltTaSettings;
using core::runStationLogin;

namespace {

// The administrator window's fixed size, also used to centre it on the primary screen.
constexpr int kAdministratorWidth = 500;
constexpr int kAdministratorHeight = 380;
// Fires once, started by startUp only for a one-examinee start, and runs that visit.
constexpr int kMainFormTimerMs = 10;
constexpr int kToolButtonSize = 26;
// Tool-button places in the tool bar; the Open Sessions button takes the
// download button's place when that one is hidden.
constexpr int kFirstButtonLeft = 2;
// Each place is one button width plus a gap: 2 + 26 + 2 = 30, and 30 + 26 + 2 = 58.
constexpr int kSecondButtonLeft = 30;
constexpr int kThirdButtonLeft = 58;

// The administrator workspace is light grey; showExamineeWindow paints it white.
const QColor kAdministratorBackground(0xF0, 0xF0, 0xF0);

// startUp deletes this file on every start, before it checks for remote mode.
const char* const kRemoteMarkerFile = "C:\\QEXREMOT\\DELQEX.DAT";

// The tooltip text is also the accessible name. The button is flat until hovered and square at
// kToolButtonSize.
QToolButton* toolButton(const char* name, const QString& hint, QStyle::StandardPixmap icon, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(hint);
  button->setAccessibleName(hint);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setAutoRaise(true);
  button->setFixedSize(kToolButtonSize, kToolButtonSize);
  return button;
}

// The object name lets the action be found by name.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// An examinee who comes from outside (hand-over file or command line) does not
// log in at the station; the SSN given is the examinee ID as well.
void takeOutsideExaminee(SessionState& state, const QString& ssn, const QString& lastName, const QString& firstName,
                         const QString& middleInitial, const QString& birthDate) {
  state.ExamineeSSN = ssn;
  // The SSN is also stored as the examinee ID.
  state.ExamineeID = ssn;
  state.LastName = lastName;
  state.FirstName = firstName;
  state.MiddleInitial = middleInitial;
  state.BirthDate = birthDate;
  state.LoginAtStation = false;
}

}  // namespace

// buildMenus must run before buildToolBar, because the tool buttons connect to the menu actions.
// pnlMainForm and m_workspace exist only after buildToolBar and buildWorkspace have run, so they
// are added to the layout last.
TMainForm::TMainForm(QStringList parameters, QString instanceName, QWidget* parent)
    : QMainWindow(parent),
      m_session{m_state, {}},
      m_parameters(std::move(parameters)),
      m_instanceName(std::move(instanceName)) {
  // The administrator's "Terminate Session" sends what the visit produced so far.
  m_session.termination.sendSessionData = [this](SessionDataKind kind) {
    station::SendSessionData(m_session, kind);
  };
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QString::fromLatin1(kCaption));
  setWindowIcon(QIcon(ProgramIcon(64)));
  buildMenus();
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setCentralWidget(central);
  buildToolBar();
  buildWorkspace();
  layout->addWidget(pnlMainForm);
  layout->addWidget(m_workspace, 1);

  // Single-shot, so a one-examinee visit runs once even though MainFormTimerTimer stops the timer
  // as well.
  m_mainFormTimer = new platform::Timer(this);
  m_mainFormTimer->setObjectName(QStringLiteral("MainFormTimer"));
  m_mainFormTimer->setInterval(kMainFormTimerMs);
  m_mainFormTimer->setSingleShot(true);
  connect(m_mainFormTimer, &platform::Timer::timeout, this, &TMainForm::MainFormTimerTimer);
}

TMainForm::~TMainForm() {
  // The lock-down is released before the display size is changed back.
  m_lockDown.reset();
  // The display goes back to the size it had before "Screen Resolution"
  // changed it (or to the size chosen under Display Resolution since).
  if (m_screenResolution == 1 || m_screenResolution == 2)
    setDisplaySize(QSize(m_state.OriginalScreenWidth, m_state.OriginalScreenHeight));
}

void TMainForm::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File1"));
  Exit1 = menuItem(file, "Exit1", QStringLiteral("E&xit"));

  QMenu* testing = menuBar()->addMenu(QStringLiteral("&Testing"));
  testing->setObjectName(QStringLiteral("Testing1"));
  StartTesting1 = menuItem(testing, "StartTesting1", QStringLiteral("Start &Testing"));
  StartTesting1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  AccuplacerOnlineAutomaticDownload1 =
      menuItem(testing, "AccuplacerOnlineAutomaticDownload1", QStringLiteral("&Accuplacer Online Automatic Download"));
  AccuplacerOnlineAutomaticDownload1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  ViewTest1 = menuItem(testing, "ViewTest1", QStringLiteral("&Preview Tests"));

  QMenu* maintenance = menuBar()->addMenu(QStringLiteral("&Maintenance"));
  maintenance->setObjectName(QStringLiteral("Maintenance1"));
  OpenSessions1 = menuItem(maintenance, "OpenSessions1", QStringLiteral("&Open Sessions"));
  RestoreFromLocalBackup1 = menuItem(maintenance, "RestoreFromLocalBackup1", QStringLiteral("&Restore From Local Backup"));
  DisplayResolution1 = menuItem(maintenance, "DisplayResolution1", QStringLiteral("&Display Resolution"));
  EraseFilesfromworkstation1 =
      menuItem(maintenance, "EraseFilesfromworkstation1", QStringLiteral("&Erase Files from workstation"));
  SendDataFilestoFTPSite1 =
      menuItem(maintenance, "SendDataFilestoFTPSite1", QStringLiteral("&Upload Remote Testing Data Files"));

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("Help1"));
  About1 = menuItem(help, "About1", QStringLiteral("&About"));

  // Each handler runs inside guarded, so a ProgramTerminated or std::exception from a menu action
  // never reaches Qt's event loop.
  const auto connectGuarded = [this](QAction* action, void (TMainForm::*handler)()) {
    connect(action, &QAction::triggered, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
  };
  connectGuarded(Exit1, &TMainForm::Exit1Click);
  connectGuarded(StartTesting1, &TMainForm::StartTesting1Click);
  connectGuarded(AccuplacerOnlineAutomaticDownload1, &TMainForm::AccuplacerOnlineAutomaticDownload1Click);
  connectGuarded(ViewTest1, &TMainForm::ViewTest1Click);
  connectGuarded(OpenSessions1, &TMainForm::OpenSessions1Click);
  connectGuarded(RestoreFromLocalBackup1, &TMainForm::RestoreFromLocalBackup1Click);
  connectGuarded(DisplayResolution1, &TMainForm::DisplayResolution1Click);
  connectGuarded(EraseFilesfromworkstation1, &TMainForm::EraseFilesfromworkstation1Click);
  connectGuarded(SendDataFilestoFTPSite1, &TMainForm::SendDataFilestoFTPSite1Click);
  connectGuarded(About1, &TMainForm::About1Click);
}

void TMainForm::buildToolBar() {
  pnlMainForm = new QFrame(this);
  pnlMainForm->setObjectName(QStringLiteral("pnlMainForm"));
  pnlMainForm->setFrameShape(QFrame::StyledPanel);
  pnlMainForm->setFrameShadow(QFrame::Raised);
  // 26 + 6 = 32 pixels leaves a margin around buttons placed 2 pixels from the top.
  pnlMainForm->setFixedHeight(kToolButtonSize + 6);
  sbtnStartTesting = toolButton("sbtnStartTesting", QStringLiteral("Start Testing"), QStyle::SP_MediaPlay, pnlMainForm);
  sbtnCPTImport = toolButton("sbtnCPTImport", QStringLiteral("Accuplacer Online Automatic Download"),
                             QStyle::SP_ArrowDown, pnlMainForm);
  sbtnOpenSession = toolButton("sbtnOpenSession", QStringLiteral("Open Sessions"), QStyle::SP_DirOpenIcon, pnlMainForm);
  sbtnStartTesting->move(kFirstButtonLeft, 2);
  sbtnCPTImport->move(kSecondButtonLeft, 2);
  sbtnOpenSession->move(kThirdButtonLeft, 2);
  // The tool buttons only trigger the menu actions, so both paths share the same guarded handler
  // and the same enabled state.
  connect(sbtnStartTesting, &QToolButton::clicked, StartTesting1, &QAction::trigger);
  connect(sbtnCPTImport, &QToolButton::clicked, AccuplacerOnlineAutomaticDownload1, &QAction::trigger);
  connect(sbtnOpenSession, &QToolButton::clicked, OpenSessions1, &QAction::trigger);
}

void TMainForm::buildWorkspace() {
  m_workspace = new QWidget(this);
  m_workspace->setObjectName(QStringLiteral("Workspace"));
  m_workspace->setAutoFillBackground(true);

  m_banner = new QWidget(m_workspace);
  m_banner->setObjectName(QStringLiteral("Banner"));
  auto* bannerLayout = new QVBoxLayout(m_banner);
  auto* icon = new QLabel(m_banner);
  icon->setPixmap(ProgramIcon(72));
  icon->setAlignment(Qt::AlignHCenter);
  auto* title = new QLabel(QString::fromLatin1(kCaption), m_banner);
  QFont titleFont = title->font();
  // The title is 1.4 times the default font size and bold.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
  titleFont.setBold(true);
  title->setFont(titleFont);
  title->setAlignment(Qt::AlignHCenter);
  m_bannerPeriod = new QLabel(m_banner);
  m_bannerPeriod->setObjectName(QStringLiteral("lblTestingPeriod"));
  m_bannerPeriod->setAlignment(Qt::AlignHCenter);
  QPalette muted = m_bannerPeriod->palette();
  muted.setColor(QPalette::WindowText, QColor(0x55, 0x55, 0x55));
  m_bannerPeriod->setPalette(muted);
  bannerLayout->addWidget(icon);
  bannerLayout->addWidget(title);
  bannerLayout->addWidget(m_bannerPeriod);

  lblProcessing = new QLabel(QStringLiteral("Processing Information.  Please wait..."), m_workspace);
  lblProcessing->setObjectName(QStringLiteral("lblProcessing"));
  QFont font = lblProcessing->font();
  font.setPointSizeF(font.pointSizeF() * 1.5);
  font.setBold(true);
  lblProcessing->setFont(font);
  // adjustSize gives the hidden label its real size now, so centreWorkspacePanels can centre it.
  lblProcessing->adjustSize();
  lblProcessing->hide();

  // The panel starts hidden. AutoPostMode drives it through these callbacks into this window.
  pnlAutoPost = new autopost::TAutoPostPanel(m_workspace);
  pnlAutoPost->hide();
  autopost::AutoPostWindow window;
  window.setAdministrationEnabled = [this](bool enabled) { setAdministrationEnabled(enabled); };
  window.minimise = [this] { showMinimized(); };
  window.showAdministratorWindow = [this] { showAdministratorWindow(); };
  // Ends with whatever exit code has been set so far.
  window.endProgram = [this] { endProgram(m_exitCode); };
  window.runRecord = [this](const QString& path, const autopost::DownloadedRecord& record) {
    return runDownloadedRecord(path, record);
  };
  window.reportError = [](const QString& text) { core::MessageBoxes::error(text); };
  m_autoPost = new autopost::AutoPostMode(m_session, *pnlAutoPost, std::move(window), this);
}

template <typename Action>
void TMainForm::guarded(Action action) {
  try {
    action();
  } catch (const ProgramTerminated&) {
    endProgram(1);
  } catch (const std::exception& e) {
    // What no step handles abandons the action; the station keeps running.
    core::MessageBoxes::error(QString::fromLocal8Bit(e.what()));
  }
}

// Returns true only when startUp finishes with the program still running. Every exception caught
// here sets exit code 1 and returns false.
bool TMainForm::FormCreate() {
  try {
    return startUp();
  } catch (const ProgramTerminated&) {
    m_exitCode = 1;
  } catch (const CptHandOverError& e) {
    core::MessageBoxes::error(e.text());
    m_exitCode = 1;
  } catch (const std::exception& e) {
    // A station that cannot finish its start-up is of no use.
    core::MessageBoxes::error(QString::fromLocal8Bit(e.what()));
    m_exitCode = 1;
  }
  return false;
}

// The order matters: single instance, folders, remote setup, college check, settings, tables,
// start form, menus, and then the one-examinee timer or the station login.
bool TMainForm::startUp() {
  // Before anything is touched: a second station must not delete or prepare
  // files under the first one.
  if (!claimSingleInstance()) return false;

  // WorkDir starts as the program folder; startRemoteStation moves it to StationDir.
  m_state.ExeDir = AddBackslash(platform::HostConfig::current().exeDir());
  m_state.StationDir = ZoltTaSettings::in(m_state.ExeDir).stationDir();
  m_state.WorkDir = m_state.ExeDir;
  m_state.RemoteMode = false;
  m_state.RemoteTestingPeriod = 0;

  try {
    platform::deleteFile(QString::fromLatin1(kRemoteMarkerFile));
  } catch (const platform::FileError&) {
    // No C:\QEXREMOT on this host, or nothing to delete.
  }
  // In remote mode, the college check below looks in StationDir, because startRemoteStation has
  // already changed WorkDir.
  if (StartsInRemoteMode(m_state.ExeDir, m_parameters) && !startRemoteStation()) {
    m_exitCode = 1;
    return false;
  }

  // Nothing is written, no folder made, before the college is known to be there.
  if (const std::optional<QString> missing = missingCollegeMessage(m_state.WorkDir, platform::HostConfig::current())) {
    core::MessageBoxes::error(*missing);
    m_exitCode = 1;
    return false;
  }

  // Runs only after WorkDir is final and the college is known to exist.
  m_state.deriveFolders();
  readStationSettings();

  // Nothing has been stopped yet. The definition files are cleared here and set again only by
  // takeDefinitionFiles.
  m_state.SessionGo = 1;
  m_state.NextExaminee = false;
  m_state.BranchingProfileFile.clear();
  m_state.TestingOptionsFile.clear();
  // Old open sessions are judged against the current clock time.
  DeleteOldOpenSessions(m_state.OpenDir, platform::Clock::current().now());
  const StdIdSettings stdId = StdIdSettings::in(m_state.WorkDir);
  m_state.ShowVerifyScreen = stdId.get(StdIdSettings::ShowVerificationScreen);
  m_state.ShowIdScreen = stdId.get(StdIdSettings::ShowIdScreen);
  m_state.ShowEmailScreen = stdId.get(StdIdSettings::ShowEmailAddressScreen);
  m_state.ShowDisclosureScreen = stdId.get(StdIdSettings::ShowDisclosureScreen);

  // Remote folders are prepared before the station tables are.
  if (m_remote) m_remote->prepareFolders();
  PrepareStationTables(m_state.DataDir, m_state.StationDir);

  m_state.CourseCode.clear();
  m_state.StopBetweenExaminees = true;

  // Must come before applyMenuVisibility, which reads interactiveStart and testingPeriodNameSet as
  // set by takeStartForm.
  if (!takeStartForm()) {
    m_exitCode = 1;
    return false;
  }
  applyMenuVisibility();
  if (m_state.MultiExamineeStation) showAdministratorWindow();
  const bool autoPostAtStartUp = m_remoteAutoPost || m_commandLine.automaticDownload;
  if (autoPostAtStartUp) enterAutoPostMode();

  // If the station login is refused, startUp returns false without changing m_exitCode.
  if (m_commandLine.oneExaminee()) {
    m_mainFormTimer->start();
  } else if (m_state.RequireStationLogin && !showStationLogin()) {
    return false;
  }

  // Computed after takeStartForm, because a hand-over file can replace TestDate.
  m_state.TestingPeriod =
      TestingPeriodFor(m_state.SetDir, false, false, m_state.RemoteTestingPeriod, m_state.RemoteMode, m_state.TestDate);
  centreWorkspacePanels();
  if (autoPostAtStartUp) m_autoPost->startAfterStartUp();
  // Opens the Start Testing dialog and its visits before startUp returns.
  if (m_commandLine.startTestingAtOnce) StartTesting1Click();
  // If a visit or auto-post has already called endProgram, FormCreate reports failure.
  return !m_ending;
}

// The remote dialog chooses the setup and the data's way home; the setup is
// installed when it asks for it. The station then works in StationDir.
bool TMainForm::startRemoteStation() {
  // From here the station works in StationDir, not the program folder.
  m_state.RemoteMode = true;
  m_state.WorkDir = m_state.StationDir;
  platform::deleteFile(m_state.StationDir + QStringLiteral("CMainAux.txt"));
  m_remote = std::make_unique<remote::RemoteStation>(m_state);
  if (!m_remote->choose(this)) return false;
  // Read only after the dialog has chosen the setup, from the WorkDir it now uses.
  const ZoltTaSettings settings = ZoltTaSettings::in(m_state.WorkDir);
  m_state.RemoteTestingPeriod = settings.get(ZoltTaSettings::CurrentTestingPeriod);
  m_menuSettings.suppressConfirmation = settings.get(ZoltTaSettings::SuppressConfirmation);
  m_remoteAutoPost = settings.get(ZoltTaSettings::ActivateInAutoPostMode);
  // A failed install stops the start the same way a cancelled choice does.
  if (!m_remote->installIfNeeded(this)) return false;
  if (settings.get(ZoltTaSettings::ChangeDisplayResolution))
    if (const auto size = DisplayResolutionSize(settings.get(ZoltTaSettings::DisplayResolutionSize))) setDisplaySize(*size);
  return true;
}

// Only the first instance listens for bringToFrontRequested. A second one says QEX is running,
// asks the first to come forward, and returns false.
bool TMainForm::claimSingleInstance() {
  m_singleInstance = new platform::SingleInstance(m_instanceName, this);
  if (m_singleInstance->claim()) {
    connect(m_singleInstance, &platform::SingleInstance::bringToFrontRequested, this, &TMainForm::bringToFront);
    return true;
  }
  core::MessageBoxes::information(QStringLiteral("QEX is already running!"));
  m_singleInstance->notifyRunningInstance();
  return false;
}

void TMainForm::readStationSettings() {
  const ZoltTaSettings settings = ZoltTaSettings::in(m_state.WorkDir);
  m_menuSettings.remoteMode = m_state.RemoteMode;
  m_menuSettings.includeOpenSession = settings.get(ZoltTaSettings::IncludeOpenSessionInQex);
  // Preview Tests is never offered in remote mode.
  m_menuSettings.includePreviewTests = settings.get(ZoltTaSettings::IncludePreviewTestsInQex) && !m_state.RemoteMode;
  m_screenResolution = settings.get(ZoltTaSettings::ScreenResolution);
  m_eraseStationData = settings.get(ZoltTaSettings::EraseZoltCptData);
  m_state.UseWirmSetup = settings.get(ZoltTaSettings::UseWirmSetup);
  m_state.DisplayCptOptions = settings.get(ZoltTaSettings::DisplayCptOptions);
  m_state.DisplayCompassOptions = settings.get(ZoltTaSettings::DisplayCompassOptions);
  m_state.DisplayClassDiagnosticsOptions = settings.get(ZoltTaSettings::DisplayClassDiagnosticsOptions);
  m_state.ShowCourseSelection = settings.get(ZoltTaSettings::ShowCourseSelection);
  m_menuSettings.displayCptOptions = m_state.DisplayCptOptions;
  m_menuSettings.displayRemoteTestingOptions = settings.get(ZoltTaSettings::DisplayRemoteTestingOptions);

  try {
    const QSize size = platform::DisplaySize::instance().current();
    m_state.OriginalScreenWidth = size.width();
    m_state.OriginalScreenHeight = size.height();
  } catch (const platform::DisplayError&) {
    // An unreadable display is never set back.
    m_screenResolution = 0;
  }
  // ScreenResolution 1 or 2 selects DisplayResolutionSize entry 0 or 1. Any other value falls
  // through to scaling, if scaling is set.
  if (m_screenResolution == 1 || m_screenResolution == 2) {
    setDisplaySize(*DisplayResolutionSize(m_screenResolution - 1));
  } else if (settings.get(ZoltTaSettings::ScaleExamineeScreens)) {
    scaleToDisplay();
  }
}

// Without a mode change the 640 x 480 screens are drawn larger to fill a
// bigger display. A display nobody looks at (offscreen) keeps its pixels.
void TMainForm::scaleToDisplay() {
  const QString platform = QGuiApplication::platformName();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || platform == u"offscreen" || platform == u"minimal") return;
  // The scale is based on physical pixels. For example, a 1280×720 geometry at ratio 1.5 counts as
  // 1920×1080.
  widgets::applyExamineeScale(widgets::examineeScaleFor(screen->geometry().size() * screen->devicePixelRatio()));
}

bool TMainForm::takeStartForm() {
  // A remote station does not look at its parameters.
  m_commandLine = ParseCommandLine(m_state.RemoteMode ? QStringList() : m_parameters);
  m_state.MultiExamineeStation = m_commandLine.multiExaminee();
  m_state.TestDate = platform::Clock::current().now().date();
  m_menuSettings.interactiveStart = m_commandLine.form == StartForm::Administrator;
  const QString periodName = StdIdSettings::in(m_state.WorkDir).get(StdIdSettings::CurrentTestingPeriodName);
  // The banner line is empty when no period name is set.
  m_bannerPeriod->setText(periodName.isEmpty() ? QString() : QStringLiteral("Testing period: ") + periodName);

  switch (m_commandLine.form) {
    case StartForm::Administrator: {
      m_state.LoginAtStation = true;
      // A remote station started in auto-post mode skips the station login.
      m_state.RequireStationLogin = !m_remoteAutoPost;
      m_menuSettings.testingPeriodNameSet = !periodName.isEmpty();
      // A missing period name is reported but does not stop the start; testingPeriodNameSet stays
      // false for the menus.
      if (periodName.isEmpty()) core::MessageBoxes::error(QStringLiteral("The Current Testing Period is not set."));
      return true;
    }
    case StartForm::Remote:  // a remote station has stopped before this step
      return false;
    case StartForm::IncorrectCount:
      core::MessageBoxes::error(QStringLiteral("Incorrect number of parameters."));
      return false;
    case StartForm::CptHandOver: {
      // A bad hand-over file throws CptHandOverError, which FormCreate reports with exit code 1.
      const CptHandOverExaminee examinee = ReadCptHandOverFile(m_commandLine.cptFileName);
      m_state.CptHandOver = true;
      m_state.CptFileName = m_commandLine.cptFileName;
      takeOutsideExaminee(m_state, examinee.examineeSsn, examinee.lastName, examinee.firstName, examinee.middleInitial,
                          examinee.birthDate);
      // The hand-over's test date replaces today's date.
      m_state.TestDate = examinee.testDate;
      m_state.MajorCode = examinee.majorCode;
      return true;
    }
    case StartForm::OneExamineeLogin:
      m_state.LoginAtStation = true;
      return takeDefinitionFiles(true);
    case StartForm::ManyExaminees:
      m_state.LoginAtStation = true;
      m_state.RequireStationLogin = !m_commandLine.skipStationLogin;
      setStartMinimised(m_commandLine.alwaysStartMinimised);
      // The definition files are checked only when they are given, and the options file may then
      // be missing.
      return !m_commandLine.profileOnCommandLine || takeDefinitionFiles(false);
    case StartForm::OneExaminee:
      takeOutsideExaminee(m_state, m_commandLine.examineeSsn, m_commandLine.lastName, m_commandLine.firstName,
                          m_commandLine.middleInitial, m_commandLine.birthDate);
      return takeDefinitionFiles(true);
  }
  // Reached only for a form that no case handles.
  return false;
}

// Both names are relative to WorkDir. The profile must always exist; the options file must exist
// only when optionsMustExist is true.
bool TMainForm::takeDefinitionFiles(bool optionsMustExist) {
  m_state.BranchingProfileFile = m_commandLine.branchingProfileFile;
  m_state.TestingOptionsFile = m_commandLine.testingOptionsFile;
  if (!platform::fileExists(m_state.WorkDir + m_state.BranchingProfileFile)) {
    core::MessageBoxes::error(QStringLiteral("Unable to find the Branching Profile File: ") + m_state.BranchingProfileFile);
    return false;
  }
  if (optionsMustExist && !platform::fileExists(m_state.WorkDir + m_state.TestingOptionsFile)) {
    core::MessageBoxes::error(QStringLiteral("Unable to find the Testing Options File: ") + m_state.TestingOptionsFile);
    return false;
  }
  return true;
}

void TMainForm::applyMenuVisibility() {
  m_menus = MainMenuVisibilityFor(m_menuSettings);
  StartTesting1->setEnabled(m_menus.startTestingEnabled);
  sbtnStartTesting->setVisible(m_menus.startTestingButton);
  AccuplacerOnlineAutomaticDownload1->setVisible(m_menus.accuplacerDownload);
  sbtnCPTImport->setVisible(m_menus.accuplacerDownload);
  // When the download button is hidden, Open Sessions moves from x 58 to x 30 so no gap is left.
  sbtnOpenSession->move(m_menus.openSessionButtonMoved ? kSecondButtonLeft : kThirdButtonLeft, sbtnOpenSession->y());
  OpenSessions1->setVisible(m_menus.openSessions);
  sbtnOpenSession->setVisible(m_menus.openSessions);
  ViewTest1->setVisible(m_menus.previewTests);
  RestoreFromLocalBackup1->setVisible(m_menus.restoreFromLocalBackup);
  EraseFilesfromworkstation1->setVisible(m_menus.eraseFilesFromWorkstation);
  SendDataFilestoFTPSite1->setVisible(m_menus.uploadRemoteDataFiles);
  pnlMainForm->setVisible(m_menus.toolBar);
}

void TMainForm::showAdministratorWindow() {
  // Releasing the lock-down first frees the input before the window changes form.
  m_lockDown.reset();
  hide();
  // setWindowFlags hides the window, which is why show() is called at the end.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  QPalette grey = m_workspace->palette();
  grey.setColor(QPalette::Window, kAdministratorBackground);
  m_workspace->setPalette(grey);
  setWindowTitle(QString::fromLatin1(kCaption));
  menuBar()->show();
  pnlMainForm->setVisible(m_menus.toolBar);
  m_banner->show();
  setWindowState(Qt::WindowNoState);
  resize(kAdministratorWidth, kAdministratorHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(kAdministratorWidth / 2, kAdministratorHeight / 2));
  m_administratorWindow = true;
  show();
}

void TMainForm::showExamineeWindow() {
  m_lockDown.reset();
  hide();
  // Frameless and on top. The window is not shown here; VisitLockDown is created last, once the
  // administrator chrome is hidden.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  QPalette white = m_workspace->palette();
  white.setColor(QPalette::Window, Qt::white);
  m_workspace->setPalette(white);
  setWindowTitle(QString());
  menuBar()->hide();
  pnlMainForm->hide();
  m_banner->hide();
  m_administratorWindow = false;
  // The backdrop: full screen on every monitor, above every other program's
  // windows, holding the input until the visit is over.
  m_lockDown = std::make_unique<widgets::VisitLockDown>(this);
}

void TMainForm::centreWorkspacePanels() {
  const QPoint centre = m_workspace->rect().center();
  // adjustSize comes first so the banner's centre is taken from its fitted size.
  m_banner->adjustSize();
  m_banner->move(centre - m_banner->rect().center());
  lblProcessing->move(centre - lblProcessing->rect().center());
  pnlAutoPost->move(centre - pnlAutoPost->rect().center());
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  centreWorkspacePanels();
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // While m_startMinimised is set, every activation minimises the window again.
  // runDownloadedRecord clears the flag before an examinee's screens appear.
  if (event->type() == QEvent::ActivationChange && m_startMinimised && isActiveWindow()) showMinimized();
}

void TMainForm::bringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

bool TMainForm::showStationLogin() {
  // Any result of zero or less from runStationLogin counts as a refused login.
  if (runStationLogin(m_state.DataDir, m_state.RemoteMode, this) <= 0) return false;
  if (m_state.RemoteMode && m_remote) m_remote->tellOfWaitingArchives();
  return true;
}

station::SessionWindow TMainForm::sessionWindow() {
  station::SessionWindow window;
  window.showExamineeWindow = [this] { showExamineeWindow(); };
  window.showAdministratorWindow = [this] { showAdministratorWindow(); };
  window.oneExamineeStart = m_commandLine.oneExaminee();
  window.eraseStationData = m_eraseStationData;
  // Remote export is offered only when a RemoteStation exists.
  if (m_remote) window.remoteExport = [this](bool afterClosing) { m_remote->exportExamineeData(afterClosing); };
  return window;
}

// The lock-down is always released. Only a failure other than ProgramTerminated brings back the
// administrator window, and only on a multi-examinee station. Every exception is rethrown.
bool TMainForm::runExamineeSession(const station::SessionWindow& window) {
  bool scoresSent = false;
  try {
    scoresSent = station::RunExamineeSession(m_session, window);
  } catch (const ProgramTerminated&) {
    m_lockDown.reset();
    throw;
  } catch (...) {
    // An abandoned visit must not leave the proctor behind the examinee window.
    if (m_state.MultiExamineeStation) showAdministratorWindow();
    m_lockDown.reset();
    throw;
  }
  // A one-examinee start ends here without the administrator window.
  m_lockDown.reset();
  return scoresSent;
}

bool TMainForm::mainFormTimerActive() const { return m_mainFormTimer->isActive(); }

// endProgram runs even when guarded has caught a failure of the visit.
void TMainForm::MainFormTimerTimer() {
  guarded([this] {
    m_mainFormTimer->stop();
    runExamineeSession(sessionWindow());
  });
  // A one-examinee start ends with its session.
  endProgram(m_exitCode);
}

void TMainForm::Exit1Click() { close(); }

// For example, when a visit ends with SessionGo still 1 and NextExaminee set, the next visit
// starts without the dialog; any other ending returns to the administrator window.
void TMainForm::StartTesting1Click() {
  m_state.SessionGo = showStartTestingDialog(m_state, this) ? 1 : 0;
  if (m_state.SessionGo != 1) return;
  do {
    runExamineeSession(sessionWindow());
  } while (m_state.SessionGo == 1 && m_state.NextExaminee);
}

void TMainForm::AccuplacerOnlineAutomaticDownload1Click() {
  // Started from the menu, auto-post mode is entered with false as its first argument; at start-up
  // it is entered with true.
  m_autoPost->enter(false, m_commandLine.profileOnCommandLine);
}

void TMainForm::enterAutoPostMode() {
  m_autoPost->enter(true, m_commandLine.profileOnCommandLine, false);
  // Started hidden, the station waits minimised on the task bar while it
  // polls; without both choices it stays up for the administrator to make them.
  const bool hidden = m_commandLine.hideMainWindow;
  // The window is minimised only when it is started hidden and either always starts minimised or
  // the panel has both choices made.
  if (hidden && (m_commandLine.alwaysStartMinimised || pnlAutoPost->bothSelected())) {
    setStartMinimised(true);
    showMinimized();
  }
}

void TMainForm::setAdministrationEnabled(bool enabled) {
  pnlMainForm->setEnabled(enabled);
  // Only the File, Testing and Maintenance menus are switched; Help stays available.
  for (const char* name : {"File1", "Testing1", "Maintenance1"})
    if (auto* menu = menuBar()->findChild<QMenu*>(QString::fromLatin1(name))) menu->menuAction()->setEnabled(enabled);
}

bool TMainForm::runDownloadedRecord(const QString&, const autopost::DownloadedRecord& record) {
  // The examinee's screens must not be minimised on their activation.
  m_startMinimised = false;
  m_state.SessionGo = 1;
  bringToFront();
  m_state.LoginAtStation = false;
  // The downloaded record is taken over with today's date.
  autopost::TakeOverDownloadedExaminee(m_state, record, platform::Clock::current().now().date());
  bool scoresSent = false;
  try {
    showExamineeWindow();
    station::IdentifyExaminee(m_session, m_autoPost->showVerifyScreen());
    // If identification stops the visit, the station goes back to the administrator window and
    // reports no scores sent.
    if (m_state.SessionGo != 1) {
      showAdministratorWindow();
      return false;
    }
    {
      posting::TAddDataForm module(m_state, m_session);
      module.EmptySessionTables();
      autopost::ImportAccuplacerRecord(module, m_state, record);
    }
    station::SessionWindow window = sessionWindow();
    window.autoPostStopBetweenExaminees = m_autoPost->stopBetweenExaminees();
    window.importedAddress = autopost::ImportedAddress(record);
    scoresSent = runExamineeSession(window);
  } catch (const ProgramTerminated&) {
    m_lockDown.reset();
    endProgram(1);
    return false;
  } catch (const std::exception& e) {
    // The record stays in the delivery folder; polling stops.
    showAdministratorWindow();
    core::MessageBoxes::error(QString::fromLocal8Bit(e.what()));
    return false;
  }
  // The result tells auto-post mode whether scores were sent; after a successful send the window
  // is minimised again.
  if (scoresSent) showMinimized();
  return scoresSent;
}

void TMainForm::ViewTest1Click() {
  const auto passageFormType = [](const QString& testFile) {
    // Only tests dispatched to the passage engine report a form type; every other test gives -1.
    const TestDispatchEntry entry = DispatchEntryFor(testFile, 0);
    return entry.engine == TestEngine::Passage ? entry.kind : -1;
  };
  maintenance::RunTestPreview(m_session, maintenance::StationPreviewEngines(m_session, passageFormType, this), this);
}

void TMainForm::OpenSessions1Click() { maintenance::ShowOpenSessions(m_state, this); }

void TMainForm::RestoreFromLocalBackup1Click() { maintenance::ShowRestoreFromBackup(m_session, this); }

void TMainForm::DisplayResolution1Click() {
  TDisplayResolutionForm form(m_state, this);
  form.exec();
}

void TMainForm::EraseFilesfromworkstation1Click() {
  // The RemoteStation is created on demand when the station did not start in remote mode.
  if (!m_remote) m_remote = std::make_unique<remote::RemoteStation>(m_state);
  m_remote->chooseEraseQuestion();
}

void TMainForm::SendDataFilestoFTPSite1Click() {
  if (!m_remote) m_remote = std::make_unique<remote::RemoteStation>(m_state);
  m_remote->showUploadDialog(this);
}

void TMainForm::About1Click() {
  TAboutBox box(this);
  box.exec();
}

// m_ending lets startUp notice that the program is ending during start-up.
void TMainForm::endProgram(int exitCode) {
  m_exitCode = exitCode;
  m_ending = true;
  close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // The close is always accepted. m_ended lets the erase offer and programEnded run only once,
  // even if close is called again.
  event->accept();
  if (m_ended) return;
  m_ended = true;
  if (m_state.RemoteMode && m_remote) m_remote->offerToEraseAtExit();
  emit programEnded(m_exitCode);
}

void TMainForm::setDisplaySize(const QSize& size) {
  try {
    // A failed mode change is shown as an error and not thrown, so the display keeps its current
    // size.
    platform::DisplaySize::instance().set(size);
  } catch (const platform::DisplayError& e) {
    core::MessageBoxes::error(QString::fromLocal8Bit(e.what()));
  }
}

}  // namespace station
