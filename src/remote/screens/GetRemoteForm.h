#pragma once
// "Upload QEX Remote Data Files": the examinee archives waiting on the
// workstation or a floppy (main data) or kept there after sending (backup),
// who is in each, and the administrator's actions on the selected ones:
// upload to the college's folder on the FTP server, copy between workstation
// and floppy, delete. An archive sent or copied away from the main data moves
// to the backup folder under a "BAK" name, and only once the server confirmed
// it whole or the copy is complete.

#include <QDialog>
#include <memory>

#include "remote/FtpServer.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTreeWidget;

namespace remote {

class FtpClient;

class TGetRemoteForm : public QDialog {
  Q_OBJECT

 public:
  // stationDir: the station folder's drive text. floppyDrive: 0 = A:, 1 = B:.
  TGetRemoteForm(QString stationDir, FtpServer server, QByteArray archivePassword, const QString& collegeFolder,
                 int floppyDrive, bool nuvikAtbActive, QWidget* parent = nullptr);
  ~TGetRemoteForm() override;

  // Lists the chosen folder again (on activation and after every action).
  void listArchives();

  // Controls, named as the station's documentation names them.
  QGroupBox* rgSource = nullptr;
  QRadioButton* rbWorkstation = nullptr;
  QRadioButton* rbFloppyDisc = nullptr;
  QLabel* lblDataSource = nullptr;
  QGroupBox* rgType = nullptr;
  QRadioButton* rbMainData = nullptr;
  QRadioButton* rbBackupData = nullptr;
  QLabel* lblDirectory = nullptr;
  QComboBox* cbDrive1 = nullptr;
  QTreeWidget* OvcVirtualListbox1 = nullptr;
  QPushButton* btnAll = nullptr;
  QPushButton* btnNone = nullptr;
  QGroupBox* gbCollege = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPushButton* btnConnect = nullptr;
  QPushButton* btnSendFTP = nullptr;
  QPushButton* btnCopyFromWorkStation = nullptr;
  QPushButton* btnCopyToWorkStation = nullptr;
  QPushButton* btnDelete = nullptr;
  QPushButton* btnClose = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel1 = nullptr;
  QLabel* StatusPanel2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void updateButtons();
  void btnConnectClick();
  void btnSendFTPClick();
  void btnCopyFromWorkStationClick();
  void btnCopyToWorkStationClick();
  void btnDeleteClick();

  bool fromFloppy() const;
  bool backupView() const;
  QString drive() const;
  QString baseFolder(bool floppy) const;  // host folder; empty when the floppy has no disc
  QString viewFolder(bool floppy) const;
  // The drive text of a listed archive ("A:\REMOTE\DATA\DAT00001.zip"), as messages name it.
  QString archiveText(const QString& archive) const;
  QString prefix() const;
  QStringList selectedArchives() const;
  QString amount(int k, const char* what) const;
  QString placeText() const;
  void copyBetween(bool toFloppy);
  bool uploadOne(const QString& archive);

  QString m_stationDir;
  FtpServer m_server;
  QByteArray m_password;
  bool m_atb = false;
  std::unique_ptr<FtpClient> m_client;
  QString m_collegeFolder;
};

}  // namespace remote
