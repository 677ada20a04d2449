#pragma once
// The remote dialog "QEX Remote". Choosing: where the setup comes from (the
// FTP server, a floppy disc or the current setup), where the examinees' data
// go (the FTP server, a floppy disc, or kept waiting), and the college ID
// that finds the college's folder on the server; OK installs the main setup
// when one is chosen. Installing: the tests, settings and the testing
// periods' setup and data, with a progress bar and Abort.
//
// Every install is staged (remote/SetupInstall.h): a failed or aborted one
// leaves the previous setup working.

#include <QDialog>
#include <memory>

#include "remote/FtpServer.h"
#include "remote/RemoteChoices.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace remote {

class FtpClient;

class TGetCDIDForm : public QDialog {
  Q_OBJECT

 public:
  enum class State { Choosing, Installing };

  // stationDir: the station folder's drive text ("C:\ZOLTCPT\").
  TGetCDIDForm(State state, QString stationDir, FtpServer server, QByteArray archivePassword,
               RemoteChoices choices = {}, QWidget* parent = nullptr);
  ~TGetCDIDForm() override;

  const RemoteChoices& choices() const { return m_choices; }
  // The administrator aborted an install: the program ends.
  bool aborted() const { return m_aborted; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void FormActivate();
  void sourceClicked(QRadioButton* button);
  void driveChanged(int index);
  void btnOKClick();
  void btnAbortClick();
  void showChoosing(bool on);
  void updatePrompts();

  bool useCurrentSetup();
  bool installFromFloppy();
  bool installFromServer();
  void runInstallingState();
  bool ensureCollege(bool confirm);
  bool connectToServer(int attempts, bool reportEachFailure);
  QString hostFolder(const QString& relative) const;
  QString floppyRoot(const QString& drive) const;
  bool floppyReady(const QString& drive);
  void removeFreshInstallSettings();
  void readChoices();
  QString readSetupStamp(const QString& hostFolder) const;

  State m_state;
  QString m_stationDir;
  FtpServer m_server;
  QByteArray m_password;
  RemoteChoices m_choices;
  std::unique_ptr<FtpClient> m_client;
  QString m_rememberedStamp;
  bool m_hadSetup = false;
  bool m_aborted = false;
  bool m_installing = false;
  bool m_started = false;

 public:
  // Controls, named as the station's documentation names them.
  QGroupBox* gbSource = nullptr;
  QRadioButton* rbServer1 = nullptr;
  QRadioButton* rbFloppy = nullptr;
  QComboBox* cbDrive = nullptr;
  QRadioButton* rbCurrentSetup = nullptr;
  QGroupBox* gbDestination = nullptr;
  QRadioButton* rbServer1D = nullptr;
  QRadioButton* rbFloppyD = nullptr;
  QComboBox* cbDriveD = nullptr;
  QRadioButton* rbDoNotExport = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label3 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnAbort = nullptr;
  QStatusBar* StatusBar1 = nullptr;
};

}  // namespace remote
