#pragma once
// The automatic-download mode of the main window: entering it fills the
// panel from the profile and options files and the saved choices, Start and
// Stop switch the polling of the delivery folder (Timer2) on and off, Close
// saves the choices and gives the window back to the administrator. While the
// mode is on, the window's tool bar and its File, Testing and Maintenance
// menus are off.
//
// States: off (panel hidden) -> inactive (panel, "Inactive") <-> polling
// ("Active", the timer running); each record taken hides the panel while its
// examinee's session runs.

#include <QObject>
#include <functional>
#include <memory>

#include "autopost/DownloadFolderPoller.h"
#include "core/SessionContext.h"

namespace autopost {

class TAutoPostPanel;

// What the mode needs of the main window around it.
struct AutoPostWindow {
  // The tool bar panel and the File, Testing and Maintenance menus.
  std::function<void(bool enabled)> setAdministrationEnabled;
  std::function<void()> minimise;
  // Close: the administrator window (500 x 380, centred, normal).
  std::function<void()> showAdministratorWindow;
  // Close of a mode entered at start-up, or a table the station cannot go on without.
  std::function<void()> endProgram;
  // Identification, import and the unattended session of one record; true
  // exactly when the returned scores were sent.
  std::function<bool(const QString& recordPath, const DownloadedRecord& record)> runRecord;
  // The standard error box.
  std::function<void(const QString& text)> reportError;
};

class AutoPostMode : public QObject {
  Q_OBJECT

 public:
  // REQUIRES: session and panel outlive the mode.
  AutoPostMode(core::SessionContext& session, TAutoPostPanel& panel, AutoPostWindow window, QObject* parent = nullptr);
  ~AutoPostMode() override;

  // Entering the mode (the menu item, the tool button, start-up).
  // choicesFromCommandLine: the profile and options came on the command line;
  // they are kept and not saved at close. showPanel false: start-up shows it
  // at its end (startAfterStartUp).
  void enter(bool atStartUp, bool choicesFromCommandLine, bool showPanel = true);
  // The end of start-up: the panel is shown and, with both lists chosen, polling starts.
  void startAfterStartUp();

  void btnStartClick();
  void btnHideClick();
  void btnCloseClick();
  void listChange();

  bool entered() const { return m_state.AutoPostMode; }
  bool polling() const { return m_poller && m_poller->isPolling(); }
  // The verification screen as the station's settings had it when the mode
  // was entered: the imports show it whatever a session changed since.
  bool showVerifyScreen() const { return m_showVerifyScreen; }
  bool stopBetweenExaminees() const;
  DownloadFolderPoller* poller() { return m_poller.get(); }

 private:
  void startPolling();
  void stopPolling();
  void showPollingState(bool polling);
  bool handleRecord(const QString& path, const DownloadedRecord& record);
  int readSchFlag16() const;

  core::SessionContext& m_session;
  core::SessionState& m_state;
  TAutoPostPanel& m_panel;
  AutoPostWindow m_window;
  std::unique_ptr<DownloadFolderPoller> m_poller;
  bool m_atStartUp = false;
  bool m_choicesFromCommandLine = false;
  bool m_showVerifyScreen = true;
};

}  // namespace autopost
