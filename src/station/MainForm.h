#pragma once
// The station's one main window. Its start-up works out the folders, whether
// the station is a remote one and how it was started, reads the settings,
// prepares the station tables and either waits for the administrator (menus,
// tool buttons), starts one examinee at once, or ends with a message. It
// switches between the small administrator window and the full-screen
// examinee window, and restores the display size when it closes.
//
// Usage: construct, call FormCreate(); when it answers false the program ends
// at once with exitCode(). Otherwise run the event loop until programEnded.

#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <memory>

#include "core/CommandLine.h"
#include "core/SessionContext.h"
#include "core/SessionState.h"
#include "station/MainFormMenus.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace platform {
class SingleInstance;
class Timer;
}  // namespace platform

namespace remote {
class RemoteStation;
}  // namespace remote

namespace autopost {
class AutoPostMode;
class TAutoPostPanel;
struct DownloadedRecord;
}  // namespace autopost

namespace widgets {
class VisitLockDown;
}  // namespace widgets

namespace station {

struct SessionWindow;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "QEX - ZOLT Test Administrator";
  static constexpr const char* kInstanceName = "QEX";

  // parameters: the command line without the program name. instanceName: the
  // single-instance name; stations share "QEX", tests run side by side under
  // names of their own.
  explicit TMainForm(QStringList parameters, QString instanceName = QString::fromLatin1(kInstanceName),
                     QWidget* parent = nullptr);
  ~TMainForm() override;

  // The start-up sequence. false: the program ends now (its message was
  // shown), with exitCode() 1 after an error and 0 after a cancelled login or
  // a second start.
  bool FormCreate();
  int exitCode() const { return m_exitCode; }

  core::SessionState& state() { return m_state; }
  const core::CommandLine& commandLine() const { return m_commandLine; }
  const MainMenuVisibility& menuVisibility() const { return m_menus; }

  // The two window states. The administrator window: 500 x 380, centred, grey,
  // caption, menu and tool bar. The examinee window, the backdrop of a visit:
  // full screen on top of every other program, white, no caption, no menu,
  // no tool bar, under the visit's lock-down (widgets::VisitLockDown).
  void showAdministratorWindow();
  void showExamineeWindow();
  bool inAdministratorWindow() const { return m_administratorWindow; }

  // While on, every activation minimises the window (it stays on the task bar).
  void setStartMinimised(bool on) { m_startMinimised = on; }

  // Menu and tool-button actions.
  void Exit1Click();
  void StartTesting1Click();
  void AccuplacerOnlineAutomaticDownload1Click();
  void ViewTest1Click();
  void OpenSessions1Click();
  void RestoreFromLocalBackup1Click();
  void DisplayResolution1Click();
  void EraseFilesfromworkstation1Click();
  void SendDataFilestoFTPSite1Click();
  void About1Click();

  // The one-examinee start: the session begins once the event loop runs.
  void MainFormTimerTimer();
  bool mainFormTimerActive() const;

 signals:
  // The main window has closed or the program is to end: the application
  // leaves its event loop with this code.
  void programEnded(int exitCode);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildMenus();
  void buildToolBar();
  void buildWorkspace();

  bool startUp();
  bool claimSingleInstance();
  bool startRemoteStation();
  bool takeStartForm();
  bool takeDefinitionFiles(bool optionsMustExist);
  void readStationSettings();
  void applyMenuVisibility();
  void centreWorkspacePanels();
  void bringToFront();
  bool showStationLogin();
  bool runExamineeSession(const SessionWindow& window);
  SessionWindow sessionWindow();
  // The mode entered at start-up (command line or remote setting).
  void enterAutoPostMode();
  void setAdministrationEnabled(bool enabled);
  bool runDownloadedRecord(const QString& recordPath, const autopost::DownloadedRecord& record);
  // Runs a menu or timer action; a ProgramTerminated from inside ends the program.
  template <typename Action>
  void guarded(Action action);
  void endProgram(int exitCode);
  void setDisplaySize(const QSize& size);
  void scaleToDisplay();

  core::SessionState m_state;
  core::SessionContext m_session;  // the visit's key session: the state and the termination's steps
  QStringList m_parameters;
  core::CommandLine m_commandLine;
  QString m_instanceName;
  platform::SingleInstance* m_singleInstance = nullptr;
  platform::Timer* m_mainFormTimer = nullptr;
  std::unique_ptr<widgets::VisitLockDown> m_lockDown;  // while the examinee window is up
  std::unique_ptr<remote::RemoteStation> m_remote;     // a remote station's dialogs and export
  int m_exitCode = 0;
  bool m_ending = false;
  bool m_ended = false;
  bool m_administratorWindow = false;
  bool m_startMinimised = false;
  bool m_remoteAutoPost = false;  // ZOLT_TA.ini [Remote Testing] "Activate in Auto Post Mode"

  // Settings the window itself keeps.
  MainMenuSettings m_menuSettings;
  MainMenuVisibility m_menus;
  int m_screenResolution = 0;
  bool m_eraseStationData = false;  // ZOLT_TA.ini "Erase ZOLTCPT Data"  // ZOLT_TA.ini "Screen Resolution": 1 or 2 changed the display

  // Controls, named as the station's documentation names them.
  QFrame* pnlMainForm = nullptr;
  QToolButton* sbtnStartTesting = nullptr;
  QToolButton* sbtnCPTImport = nullptr;
  QToolButton* sbtnOpenSession = nullptr;
  QWidget* m_workspace = nullptr;
  QWidget* m_banner = nullptr;  // program and testing period, behind the administrator's work
  QLabel* m_bannerPeriod = nullptr;
  QLabel* lblProcessing = nullptr;
  autopost::TAutoPostPanel* pnlAutoPost = nullptr;
  autopost::AutoPostMode* m_autoPost = nullptr;
  QAction* Exit1 = nullptr;
  QAction* StartTesting1 = nullptr;
  QAction* AccuplacerOnlineAutomaticDownload1 = nullptr;
  QAction* ViewTest1 = nullptr;
  QAction* OpenSessions1 = nullptr;
  QAction* RestoreFromLocalBackup1 = nullptr;
  QAction* DisplayResolution1 = nullptr;
  QAction* EraseFilesfromworkstation1 = nullptr;
  QAction* SendDataFilestoFTPSite1 = nullptr;
  QAction* About1 = nullptr;
};

}  // namespace station
