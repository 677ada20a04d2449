/*
 * Runs the automatic-download mode. enter fills the panel and the saved choices, creates the
 * poller once and leaves it stopped, the Start button toggles polling, and Close saves the choices
 * and gives the window back. The poller reaches the window only through callbacks: its runSession
 * goes to handleRecord, which hides the panel around the window's runRecord. Its schFlag16 reads
 * the setupsch table each time a record is parsed. showPollingState keeps the SessionState flags
 * AutoPostActive and LoginAtStation in step with the polling state.
 */
#include "autopost/screens/AutoPostMode.h"

#include <QPushButton>

#include "autopost/screens/AutoPostPanel.h"
#include "core/OpenTableWithRetry.h"
#include "core/ZoltCptSettings.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"

namespace autopost {

AutoPostMode::AutoPostMode(core::SessionContext& session, TAutoPostPanel& panel, AutoPostWindow window, QObject* parent)
    : QObject(parent), m_session(session), m_state(session.state), m_panel(panel), m_window(std::move(window)) {
  connect(m_panel.btnStart, &QPushButton::clicked, this, &AutoPostMode::btnStartClick);
  connect(m_panel.btnHide, &QPushButton::clicked, this, &AutoPostMode::btnHideClick);
  connect(m_panel.btnClose, &QPushButton::clicked, this, &AutoPostMode::btnCloseClick);
  connect(&m_panel, &TAutoPostPanel::selectionChanged, this, &AutoPostMode::listChange);
}

AutoPostMode::~AutoPostMode() = default;

void AutoPostMode::enter(bool atStartUp, bool choicesFromCommandLine, bool showPanel) {
  m_atStartUp = atStartUp;
  m_choicesFromCommandLine = choicesFromCommandLine;
  m_panel.setLists(platform::listEntries(m_state.WorkDir + QStringLiteral("*.CPR"), platform::EntryFilter::Files),
                   platform::listEntries(m_state.WorkDir + QStringLiteral("*.COP"), platform::EntryFilter::Files));
  const core::ZoltCptSettings settings = core::ZoltCptSettings::in(m_state.StationDir);
  m_panel.setStopBetweenExaminees(settings.get(core::ZoltCptSettings::AccuplacerAutoStop));
  // Choices that came on the command line are already in the state, so they are kept over the
  // saved ones.
  if (!choicesFromCommandLine) {
    m_state.BranchingProfileFile = settings.get(core::ZoltCptSettings::AccuplacerBranchingProfile);
    m_state.TestingOptionsFile = settings.get(core::ZoltCptSettings::AccuplacerTestingOptions);
  }
  {
    // Selecting fires no list change of its own: it runs once, below.
    const QSignalBlocker block(&m_panel);
    // A saved name is selected only while its file still exists in the work folder. A deleted file
    // therefore leaves its list unselected.
    const auto present = [this](const QString& name) {
      return !name.isEmpty() && platform::fileExists(m_state.WorkDir + name);
    };
    if (present(m_state.TestingOptionsFile)) m_panel.selectOptions(m_state.TestingOptionsFile);
    if (present(m_state.BranchingProfileFile)) m_panel.selectProfile(m_state.BranchingProfileFile);
  }
  // listChange copies whatever is selected into the state, and it enables Start only when both
  // lists have a choice.
  listChange();

  m_showVerifyScreen = m_state.ShowVerifyScreen;
  m_state.AutoPostMode = true;
  // Entering again reuses the existing poller and its connections, so no signal is connected
  // twice.
  if (!m_poller) {
    PollerSetup setup;
    setup.stationDir = m_state.StationDir;
    setup.runSession = [this](const QString& path, const DownloadedRecord& record) { return handleRecord(path, record); };
    setup.schFlag16 = [this] { return readSchFlag16(); };
    setup.reportError = m_window.reportError;
    m_poller = std::make_unique<DownloadFolderPoller>(
        std::move(setup), AutoPostLog(m_state.StationDir + QStringLiteral("AUTOPOST.LOG")), this);
    connect(m_poller.get(), &DownloadFolderPoller::pollingChanged, this, &AutoPostMode::showPollingState);
    // A table failure clears SessionGo and then ends the program through the window, when the
    // window provides endProgram.
    connect(m_poller.get(), &DownloadFolderPoller::programTerminated, this, [this] {
      m_state.SessionGo = 0;
      if (m_window.endProgram) m_window.endProgram();
    });
  }
  if (showPanel) m_panel.show();
  if (m_window.setAdministrationEnabled) m_window.setAdministrationEnabled(false);
  // Entering always leaves polling off. stopPolling also shows the inactive state itself, because
  // a poller that is already stopped emits nothing.
  stopPolling();
  posting::TAddDataForm(m_state, m_session).EnsureSessionTables();
}

void AutoPostMode::startAfterStartUp() {
  m_panel.show();
  // Polling is off after enter, so btnStartClick starts it here without a click.
  if (m_panel.bothSelected()) btnStartClick();
}

void AutoPostMode::btnStartClick() {
  if (polling())
    stopPolling();
  else
    startPolling();
}

void AutoPostMode::startPolling() {
  if (m_poller) m_poller->start();
}

void AutoPostMode::stopPolling() {
  if (m_poller) m_poller->stop();
  // The state is shown directly because the poller's stop emits pollingChanged only when it was
  // running.
  showPollingState(false);
}

void AutoPostMode::showPollingState(bool polling) {
  m_panel.showPolling(polling);
  m_state.AutoPostActive = polling;
  // No one logs in at the station while polling runs.
  m_state.LoginAtStation = !polling;
}

void AutoPostMode::btnHideClick() {
  if (m_window.minimise) m_window.minimise();
}

void AutoPostMode::btnCloseClick() {
  const core::ZoltCptSettings settings = core::ZoltCptSettings::in(m_state.StationDir);
  settings.set(core::ZoltCptSettings::AccuplacerAutoStop, m_panel.stopBetweenExaminees());
  // Choices given on the command line are not written back over the saved ones.
  if (!m_choicesFromCommandLine) {
    settings.set(core::ZoltCptSettings::AccuplacerBranchingProfile, m_state.BranchingProfileFile);
    settings.set(core::ZoltCptSettings::AccuplacerTestingOptions, m_state.TestingOptionsFile);
  }
  stopPolling();
  m_state.AutoPostMode = false;
  m_panel.hide();
  if (m_window.showAdministratorWindow) m_window.showAdministratorWindow();
  if (m_window.setAdministrationEnabled) m_window.setAdministrationEnabled(true);
  // A mode entered at start-up ends the program on Close, after the administrator window has been
  // restored.
  if (m_atStartUp && m_window.endProgram) m_window.endProgram();
}

void AutoPostMode::listChange() {
  // An empty selection leaves the earlier state value in place.
  if (!m_panel.selectedProfile().isEmpty()) m_state.BranchingProfileFile = m_panel.selectedProfile();
  if (!m_panel.selectedOptions().isEmpty()) m_state.TestingOptionsFile = m_panel.selectedOptions();
  m_panel.setStartEnabled(m_panel.bothSelected());
}

bool AutoPostMode::stopBetweenExaminees() const { return m_panel.stopBetweenExaminees(); }

bool AutoPostMode::handleRecord(const QString& path, const DownloadedRecord& record) {
  // Ticks that fall due while the examinee is on screen find the flag off.
  m_state.AutoPostActive = false;
  m_panel.hide();
  // A missing runRecord counts as not sent, so the poller stops and leaves the file in the
  // download folder.
  const bool sent = m_window.runRecord && m_window.runRecord(path, record);
  m_panel.show();
  // The flag is restored from the poller's actual state, not forced on.
  m_state.AutoPostActive = polling();
  return sent;
}

int AutoPostMode::readSchFlag16() const {
  core::TableComponent setup(m_state.SetDir, QStringLiteral("setupsch"));
  // Without a setupsch file the flag is 0, the first coding.
  if (!platform::fileExists(setup.fileText())) return 0;
  setup.options().access = xbase::AccessMode::ReadOnly;
  // This runs inside scan, so a ProgramTerminated thrown here reaches scan's handler.
  core::OpenTableOrTerminate(setup);
  // A table without the SchFlag16 field, or without any row, gives 0, and only the first row is
  // read.
  if (!setup->fieldIndex("SchFlag16") || !setup->first()) return 0;
  return static_cast<int>(setup->getInteger("SchFlag16"));
}

}  // namespace autopost
