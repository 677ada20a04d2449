/*
 * Dialog in which a remote station chooses where the setup comes from and where examinee data go;
 * it then installs the setup and closes with accept or reject. In the Choosing state, OK reads the
 * radio buttons into m_choices and runs useCurrentSetup, installFromFloppy or installFromServer.
 * The FTP paths share one FtpClient, made on first use, through ensureCollege and connectToServer.
 * In the Installing state the work starts by itself once the dialog is shown, and
 * runInstallingState installs the testing periods' archives from the given choices. Long steps
 * call QApplication::processEvents, so Abort can set m_aborted, which the progress callbacks pass
 * on to InstallSetup.
 */
#include "remote/screens/GetCDIDForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include "core/FcbsLine.h"
#include "core/MessageBoxes.h"
#include "core/ZoltTaSettings.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "platform/FileOps.h"
#include "remote/FtpClient.h"
#include "remote/FtpListing.h"
#include "remote/SetupSources.h"
#include "remote/ZipArchive.h"
#include "widgets/MaskedEdit.h"

namespace remote {
namespace {

// runInstallingState makes this many connection attempts before it reports one failure.
constexpr int kSilentConnectAttempts = 10;
const char* const kServerName = "FTP Server";

// Index 1 gives "B:"; any other index gives "A:".
QString drivesText(int index) { return index == 1 ? QStringLiteral("B:") : QStringLiteral("A:"); }

}  // namespace

TGetCDIDForm::TGetCDIDForm(State state, QString stationDir, FtpServer server, QByteArray archivePassword,
                           RemoteChoices choices, QWidget* parent)
    : QDialog(parent),
      m_state(state),
      m_stationDir(std::move(stationDir)),
      m_server(std::move(server)),
      m_password(std::move(archivePassword)),
      m_choices(std::move(choices)) {
  setObjectName(QStringLiteral("GetCDIDForm"));
  setWindowTitle(QStringLiteral("QEX Remote"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  buildControls();
  // The dialog gets a fixed size: the layout's preferred size, widened to at least 440 pixels.
  setFixedSize(sizeHint().expandedTo(QSize(440, 0)));
}

TGetCDIDForm::~TGetCDIDForm() = default;

void TGetCDIDForm::buildControls() {
  auto* layout = new QVBoxLayout(this);

  gbSource = new QGroupBox(QStringLiteral("&Source of Setup"), this);
  gbSource->setObjectName(QStringLiteral("gbSource"));
  auto* source = new QGridLayout(gbSource);
  rbServer1 = new QRadioButton(QStringLiteral("FTP Server"), gbSource);
  rbServer1->setObjectName(QStringLiteral("rbServer1"));
  rbFloppy = new QRadioButton(QStringLiteral("Floppy Disc"), gbSource);
  rbFloppy->setObjectName(QStringLiteral("rbFloppy"));
  cbDrive = new QComboBox(gbSource);
  cbDrive->setObjectName(QStringLiteral("cbDrive"));
  cbDrive->addItems({QStringLiteral("A:"), QStringLiteral("B:")});
  rbCurrentSetup = new QRadioButton(QStringLiteral("Use Current Setup"), gbSource);
  rbCurrentSetup->setObjectName(QStringLiteral("rbCurrentSetup"));
  source->addWidget(rbServer1, 0, 0);
  source->addWidget(rbFloppy, 1, 0);
  source->addWidget(cbDrive, 1, 1);
  source->addWidget(rbCurrentSetup, 2, 0);

  gbDestination = new QGroupBox(QStringLiteral("&Destination of Data"), this);
  gbDestination->setObjectName(QStringLiteral("gbDestination"));
  auto* destination = new QGridLayout(gbDestination);
  rbServer1D = new QRadioButton(QStringLiteral("FTP Server"), gbDestination);
  rbServer1D->setObjectName(QStringLiteral("rbServer1D"));
  rbFloppyD = new QRadioButton(QStringLiteral("Floppy Disc"), gbDestination);
  rbFloppyD->setObjectName(QStringLiteral("rbFloppyD"));
  cbDriveD = new QComboBox(gbDestination);
  cbDriveD->setObjectName(QStringLiteral("cbDriveD"));
  cbDriveD->addItems({QStringLiteral("A:"), QStringLiteral("B:")});
  rbDoNotExport = new QRadioButton(QStringLiteral("Do not export data immediately"), gbDestination);
  rbDoNotExport->setObjectName(QStringLiteral("rbDoNotExport"));
  destination->addWidget(rbServer1D, 0, 0);
  destination->addWidget(rbFloppyD, 1, 0);
  destination->addWidget(cbDriveD, 1, 1);
  destination->addWidget(rbDoNotExport, 2, 0);
  // Both groups start on the FTP choice; FormActivate may move the source to the current setup.
  rbServer1->setChecked(true);
  rbServer1D->setChecked(true);

  auto* groups = new QHBoxLayout;
  groups->addWidget(gbSource);
  groups->addWidget(gbDestination);
  layout->addLayout(groups);

  Label1 = new QLabel(QStringLiteral("Enter College ID for Remote Testing"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  auto* edit = new widgets::MaskedEdit(this);
  edit->setPictureMask(QStringLiteral("xxxx"));
  Edit1 = edit;
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setFixedWidth(80);
  auto* college = new QHBoxLayout;
  college->addWidget(Label1);
  college->addWidget(Edit1);
  college->addStretch();
  layout->addLayout(college);

  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  layout->addWidget(Label3);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->hide();
  layout->addWidget(ProgressBar1);

  btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnAbort = new QPushButton(QStringLiteral("&Abort"), this);
  btnAbort->setObjectName(QStringLiteral("btnAbort"));
  btnAbort->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnAbort);
  layout->addLayout(buttons);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  layout->addWidget(StatusBar1);

  // clicked comes only from the user, not from setChecked, so the checks made in sourceClicked do
  // not call it again.
  for (QRadioButton* button : {rbServer1, rbFloppy, rbCurrentSetup, rbServer1D, rbFloppyD, rbDoNotExport})
    connect(button, &QRadioButton::clicked, this, [this, button] { sourceClicked(button); });
  connect(cbDrive, &QComboBox::currentIndexChanged, this, &TGetCDIDForm::driveChanged);
  connect(cbDriveD, &QComboBox::currentIndexChanged, this, &TGetCDIDForm::driveChanged);
  connect(btnOK, &QPushButton::clicked, this, &TGetCDIDForm::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnAbort, &QPushButton::clicked, this, &TGetCDIDForm::btnAbortClick);
  updatePrompts();
}

// hostFolder(QString()) is the station folder itself, the target of every install here.
QString TGetCDIDForm::hostFolder(const QString& relative) const { return platform::hostPath(m_stationDir + relative); }

void TGetCDIDForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // This runs only for the first show; a later show does nothing.
  if (m_started) return;
  m_started = true;
  // Once the dialog is up: the install shows its progress in it.
  QTimer::singleShot(0, this, [this] {
    if (m_state == State::Installing)
      runInstallingState();
    else
      FormActivate();
  });
}

void TGetCDIDForm::FormActivate() {
  // Example: a station folder holding ZOLTSET preselects "Use Current Setup" and keeps its
  // DateTimeOfSetupUpload value, which useCurrentSetup compares. Without ZOLTSET, that choice is
  // disabled and an install is required.
  m_hadSetup = platform::folderExists(m_stationDir + QStringLiteral("ZOLTSET"));
  if (m_hadSetup) {
    rbCurrentSetup->setChecked(true);
    m_rememberedStamp = core::ZoltTaSettings::in(m_stationDir).get(core::ZoltTaSettings::DateTimeOfSetupUpload);
  } else {
    rbCurrentSetup->setEnabled(false);
    m_choices.mustInstall = true;
  }
  updatePrompts();
}

// The FTP choice of one group checks the other's; the floppy choice likewise.
void TGetCDIDForm::sourceClicked(QRadioButton* button) {
  if (button == rbServer1) rbServer1D->setChecked(true);
  // The data's FTP choice pulls the source along only while the current setup is not chosen, so
  // "current setup, data to FTP" stays possible. The floppy choices behave the same way.
  if (button == rbServer1D && !rbCurrentSetup->isChecked()) rbServer1->setChecked(true);
  if (button == rbFloppy) rbFloppyD->setChecked(true);
  if (button == rbFloppyD && !rbCurrentSetup->isChecked()) rbFloppy->setChecked(true);
  updatePrompts();
}

void TGetCDIDForm::driveChanged(int index) {
  // The two drive lists always show the same drive.
  const QSignalBlocker blockSource(cbDrive);
  const QSignalBlocker blockData(cbDriveD);
  cbDrive->setCurrentIndex(index);
  cbDriveD->setCurrentIndex(index);
  updatePrompts();
}

void TGetCDIDForm::updatePrompts() {
  const bool ftp = rbServer1->isChecked() || rbServer1D->isChecked();
  // The college ID is asked only in the Choosing state, while not installing, with FTP chosen in
  // either group.
  Label1->setVisible(ftp && m_state == State::Choosing && !m_installing);
  Edit1->setVisible(ftp && m_state == State::Choosing && !m_installing);
  // During an install Label3 shows progress text, which must not be overwritten.
  if (m_installing) return;
  Label3->setText(rbFloppy->isChecked() || rbFloppyD->isChecked()
                      ? QStringLiteral("Insert Floppy Disk into Drive ") + cbDrive->currentText()
                      : QString());
}

void TGetCDIDForm::showChoosing(bool on) {
  gbSource->setVisible(on);
  gbDestination->setVisible(on);
  btnOK->setVisible(on);
  btnCancel->setVisible(on);
  // false switches to the progress view: the groups and OK/Cancel hide, and Abort and the bar
  // show.
  btnAbort->setVisible(!on);
  ProgressBar1->setVisible(!on);
  m_installing = !on;
  updatePrompts();
}

void TGetCDIDForm::readChoices() {
  // The radio buttons are read in this order: FTP, then floppy, otherwise each group's third
  // button.
  m_choices.setup = rbServer1->isChecked() ? SetupChoice::FtpServer
                    : rbFloppy->isChecked() ? SetupChoice::Floppy
                                            : SetupChoice::CurrentSetup;
  m_choices.data = rbServer1D->isChecked() ? DataDestination::FtpServer
                   : rbFloppyD->isChecked() ? DataDestination::Floppy
                                            : DataDestination::Waiting;
  m_choices.setupDrive = drivesText(cbDrive->currentIndex());
  m_choices.dataDrive = drivesText(cbDriveD->currentIndex());
  // A station that had no ZOLTSET folder is a fresh install, for which a failed install removes
  // the settings again.
  m_choices.freshInstall = !m_hadSetup;
}

void TGetCDIDForm::btnOKClick() {
  readChoices();
  bool done = false;
  switch (m_choices.setup) {
    case SetupChoice::CurrentSetup:
      done = useCurrentSetup();
      break;
    case SetupChoice::Floppy:
      done = installFromFloppy();
      break;
    case SetupChoice::FtpServer:
      done = installFromServer();
      break;
  }
  // Abort wins over any result.
  if (m_aborted) {
    reject();
    return;
  }
  if (!done) {
    // A refused install has closed the dialog already; anything else may be tried again.
    if (isVisible()) showChoosing(true);
    return;
  }
  // Data to the server need the college's folder, whatever the setup's source.
  if (m_choices.data == DataDestination::FtpServer && m_choices.collegeFolder.isEmpty() && !ensureCollege(true)) {
    showChoosing(true);
    return;
  }
  accept();
}

QString TGetCDIDForm::floppyRoot(const QString& drive) const { return platform::hostPath(drive + QStringLiteral("\\")); }

bool TGetCDIDForm::floppyReady(const QString& drive) {
  try {
    // NoDisc, or a FileError while probing the drive, gives the same message and false.
    if (platform::driveKind(drive + QStringLiteral("\\")) == platform::DriveKind::NoDisc) {
      core::MessageBoxes::information(QStringLiteral("Drive is not ready or unavailable."));
      return false;
    }
    return true;
  } catch (const platform::FileError&) {
    core::MessageBoxes::information(QStringLiteral("Drive is not ready or unavailable."));
    return false;
  }
}

QString TGetCDIDForm::readSetupStamp(const QString& folder) const {
  for (const QString& name : QDir(folder).entryList(QDir::Files)) {
    // The file name matches in any case, and the first line, trimmed, is the stamp. A missing or
    // unreadable file gives an empty stamp.
    if (name.compare(QStringLiteral("REMOTEDT.DAT"), Qt::CaseInsensitive) != 0) continue;
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readLine()).trimmed();
  }
  return {};
}

bool TGetCDIDForm::useCurrentSetup() {
  QString stamp;
  if (m_choices.data == DataDestination::Floppy) {
    // Data kept on the station (Waiting) needs no check: the current setup is used as it is.
    if (!floppyReady(m_choices.dataDrive)) return false;
    const QString root = floppyRoot(m_choices.dataDrive);
    const QString stampArchive = QDir(root).filePath(QStringLiteral("REMOTE/SETUP/REMOTEDT.ZIP"));
    if (QFile::exists(stampArchive)) {
      const QString local = hostFolder(QStringLiteral("REMOTEDT.ZIP"));
      QFile::remove(local);
      // The floppy's REMOTEDT.ZIP is copied into the station folder and extracted onto the floppy
      // root, where the stamp is then read.
      if (QFile::copy(stampArchive, local) && ExtractArchive(local, root, m_password).ok()) stamp = readSetupStamp(root);
    }
  } else if (m_choices.data == DataDestination::FtpServer) {
    if (!ensureCollege(true)) return false;
    const QString local = hostFolder(QStringLiteral("REMOTEDT.ZIP"));
    // The server's copy is downloaded into the station folder and extracted there; any failure
    // leaves the stamp empty.
    if (m_client->download(CollegePath(m_server, m_choices.collegeFolder) + QStringLiteral("SETUP/REMOTEDT.ZIP"), local).ok() &&
        ExtractArchive(local, hostFolder(QString()), m_password).ok())
      stamp = readSetupStamp(hostFolder(QString()));
  } else {
    return true;
  }
  // An empty stamp counts as different, so a failed fetch also asks whether to update.
  if (stamp.isEmpty() || stamp != m_rememberedStamp) {
    if (core::MessageBoxes::show(core::MessageKind::Warning,
                                 QStringLiteral("The setup on the workstation may not be current.\r\n"
                                                "Do you want to update it now?"),
                                 core::MessageButtons::YesNo) == core::MessageAnswer::Yes) {
      // Yes installs from the data's medium and drive. No keeps the current setup and returns
      // true.
      m_choices.setup = m_choices.data == DataDestination::Floppy ? SetupChoice::Floppy : SetupChoice::FtpServer;
      m_choices.setupDrive = m_choices.dataDrive;
      return m_choices.setup == SetupChoice::Floppy ? installFromFloppy() : installFromServer();
    }
  }
  return true;
}

bool TGetCDIDForm::installFromFloppy() {
  // This is set before the drive check, so an install stays required even when the floppy is not
  // ready.
  m_choices.mustInstall = true;
  if (!floppyReady(m_choices.setupDrive)) return false;
  FloppySetupSource source(QDir(floppyRoot(m_choices.setupDrive)).filePath(QStringLiteral("REMOTE/SETUP")));
  Label3->setAlignment(Qt::AlignLeft);
  InstallProgress progress;
  progress.installing = [this](const QString& name) {
    Label3->setText(QStringLiteral("Installing: ") + name);
    // processEvents lets Label3 repaint between archives.
    QApplication::processEvents();
  };
  const InstallOutcome outcome = InstallSetup(source, MainSetupArchives(), hostFolder(QString()), m_password, progress);
  if (outcome == InstallOutcome::Installed) return true;
  // Any outcome but Installed closes the dialog; a fresh station first loses its settings again.
  if (!m_hadSetup) removeFreshInstallSettings();
  reject();
  return false;
}

bool TGetCDIDForm::ensureCollege(bool confirm) {
  // A college already found, with a live connection, is reused without asking again.
  if (!m_choices.collegeFolder.isEmpty() && m_client && m_client->connected()) return true;
  if (!connectToServer(1, true)) return false;
  const FtpListing listing = m_client->listFolders(m_server.baseFolder);
  // The college folder is looked up among the base folder's subfolders by the ID typed into Edit1.
  // A failed listing counts as not found.
  const QString folder = listing.status.ok() ? CollegeFolderById(listing.names, Edit1->text().trimmed()) : QString();
  if (folder.isEmpty()) {
    m_client->disconnect();
    StatusBar1->showMessage(QStringLiteral("Disconnected"));
    core::MessageBoxes::information(QStringLiteral("Unable to find college ID.  Try again."));
    return false;
  }
  if (confirm &&
      core::MessageBoxes::confirm(QStringLiteral("Connected to: ") + folder +
                                  QStringLiteral("\r\non FTP Server\r\n\r\nIs this correct?")) != core::MessageAnswer::Yes)
    return false;
  m_choices.collegeFolder = folder;
  m_choices.setupSource = QStringLiteral("1");
  return true;
}

bool TGetCDIDForm::connectToServer(int attempts, bool reportEachFailure) {
  // The client is made on first use and kept for later calls.
  if (!m_client) m_client = std::make_unique<FtpClient>(m_server);
  StatusBar1->showMessage(QStringLiteral("Connecting..."));
  QApplication::processEvents();
  FtpStatus status;
  // status keeps the last failure. Its message is shown once, after all attempts fail, and only
  // when reportEachFailure is set.
  for (int attempt = 0; attempt < attempts; ++attempt) {
    status = m_client->connect();
    if (status.ok()) {
      StatusBar1->showMessage(QStringLiteral("Connected: ") + QString::fromLatin1(kServerName));
      return true;
    }
  }
  StatusBar1->showMessage(QStringLiteral("Disconnected"));
  if (reportEachFailure)
    core::MessageBoxes::error(QStringLiteral("Unable to connect to ") + QString::fromLatin1(kServerName) +
                              QStringLiteral(".  Error: ") + status.message);
  return false;
}

bool TGetCDIDForm::installFromServer() {
  m_choices.mustInstall = true;
  if (!ensureCollege(true)) return false;
  showChoosing(false);
  ProgressBar1->setRange(0, 100);
  FtpSetupSource source(*m_client, CollegePath(m_server, m_choices.collegeFolder), [this](qint64 done, qint64 total) {
    // The bar shows the percent of the current transfer: 512 of 2048 bytes gives 25. A zero total
    // leaves the bar as it is.
    if (total > 0) ProgressBar1->setValue(static_cast<int>(done * 100 / total));
    QApplication::processEvents();
    // Returning false asks the transfer to stop once Abort was confirmed.
    return !m_aborted;
  });
  InstallProgress progress;
  progress.installing = [this](const QString& name) { Label3->setText(QStringLiteral("Installing: ") + name); };
  progress.aborted = [this] { return m_aborted; };
  const InstallOutcome outcome = InstallSetup(source, MainSetupArchives(), hostFolder(QString()), m_password, progress);
  if (outcome == InstallOutcome::Installed) return true;
  // A failed fetch keeps the dialog open for another try.
  if (outcome == InstallOutcome::FetchFailed) {
    core::MessageBoxes::error(QStringLiteral("Installation Aborted.  Try again."));
    return false;
  }
  if (!m_hadSetup) removeFreshInstallSettings();
  // Only a corrupt setup closes the dialog. Other failures return false with the dialog open, and
  // btnOKClick rejects when m_aborted is set.
  if (outcome == InstallOutcome::Corrupt) reject();
  return false;
}

void TGetCDIDForm::runInstallingState() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  showChoosing(false);
  Label3->setAlignment(Qt::AlignLeft);
  Label3->setText(QStringLiteral("Installing:"));
  // The caller's freshInstall decides whether a failure removes the settings again.
  m_hadSetup = !m_choices.freshInstall;
  const core::ZoltTaSettings settings = core::ZoltTaSettings::in(m_stationDir);
  const int count = settings.get(core::ZoltTaSettings::NumberOfTestingPeriods);
  const int current = settings.get(core::ZoltTaSettings::CurrentTestingPeriod);
  QList<int> periods;
  // One archive set per configured period: a count of 0 installs nothing, but the folders below
  // are still created.
  for (int i = 1; i <= count; ++i) periods.append(settings.testingPeriodToInstall(i, current));
  const QList<SetupArchive> archives = PeriodSetupArchives(periods, m_choices.setup == SetupChoice::Floppy);
  for (const char* folder : {"ZOLTOPEN", "DOWNLOAD", "DOWNLOAD/BACKUP"})
    QDir().mkpath(QDir(hostFolder(QString())).filePath(QString::fromLatin1(folder)));

  // The bar counts archives, and stepDone adds one per archive.
  ProgressBar1->setRange(0, static_cast<int>(archives.size()));
  ProgressBar1->setValue(0);
  InstallProgress progress;
  progress.installing = [this](const QString& name) {
    Label3->setText(QStringLiteral("Installing: ") + name);
    QApplication::processEvents();
  };
  progress.stepDone = [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); };
  progress.aborted = [this] { return m_aborted; };

  // The outcome starts as FetchFailed, so a floppy that is not ready or a server that cannot be
  // reached ends as a failure.
  InstallOutcome outcome = InstallOutcome::FetchFailed;
  if (m_choices.setup == SetupChoice::Floppy) {
    if (floppyReady(m_choices.setupDrive)) {
      FloppySetupSource source(QDir(floppyRoot(m_choices.setupDrive)).filePath(QStringLiteral("REMOTE/SETUP")));
      outcome = InstallSetup(source, archives, hostFolder(QString()), m_password, progress);
    }
  } else if (!connectToServer(kSilentConnectAttempts, false)) {
    core::MessageBoxes::error(QStringLiteral("Unable to connect to ") + QString::fromLatin1(kServerName) +
                              QStringLiteral(". Try to Connect again."));
  } else {
    FtpSetupSource source(*m_client, CollegePath(m_server, m_choices.collegeFolder), [this](qint64, qint64) {
      QApplication::processEvents();
      return !m_aborted;
    });
    outcome = InstallSetup(source, archives, hostFolder(QString()), m_password, progress);
    if (outcome == InstallOutcome::FetchFailed) core::MessageBoxes::error(QStringLiteral("Installation Aborted.  Try again."));
  }
  // The wait cursor is restored before the result messages.
  QApplication::restoreOverrideCursor();
  m_choices.installed = outcome == InstallOutcome::Installed;
  if (m_choices.installed) {
    Label3->setText(QStringLiteral("Installation Successful"));
    core::MessageBoxes::information(QStringLiteral("Installation was Successful."));
    accept();
    return;
  }
  if (!m_hadSetup) removeFreshInstallSettings();
  reject();
}

void TGetCDIDForm::btnAbortClick() {
  // Only the flag is set here. The running install sees it through the aborted and transfer
  // callbacks, and this click is handled at all because the install calls processEvents.
  if (core::MessageBoxes::confirm(QStringLiteral("Abort installation?")) != core::MessageAnswer::Yes) return;
  m_aborted = true;
  core::MessageBoxes::information(QStringLiteral("Installation aborted."));
}

// A workstation that had no setup is left without the station's settings.
void TGetCDIDForm::removeFreshInstallSettings() {
  // Both Windows folders are tried; a FileError for one does not stop the other.
  for (const char* file : {"C:\\WINNT\\ZOLTCPT.INI", "C:\\WINDOWS\\ZOLTCPT.INI"}) {
    try {
      platform::deleteFile(QString::fromLatin1(file));
    } catch (const platform::FileError&) {
      // No such drive folder on this host.
    }
  }
  try {
    // Any std::exception from SetFcbsLine is swallowed.
    core::SetFcbsLine(true, core::FcbsAction::Remove);
  } catch (const std::exception&) {
    // The start-up files of another Windows family are not there.
  }
}

}  // namespace remote
