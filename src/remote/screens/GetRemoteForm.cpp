/*
 * Lists the examinee archives in the workstation's or floppy's REMOTE/DATA or REMOTE/BACKUP folder
 * and acts on the ones selected. Every control change and every action ends in listArchives, which
 * rebuilds the rows and then calls updateButtons to enable what the selection and connection
 * allow. Each row keeps its archive's full host path, and selectedArchives reads those paths for
 * the upload, delete and copy handlers. Uploading needs btnConnectClick to have connected and
 * found the typed college folder in the server's base listing, since only then is m_collegeFolder
 * set.
 */
#include "remote/screens/GetRemoteForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/MessageBoxes.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "remote/ArchiveNames.h"
#include "remote/FtpClient.h"
#include "remote/FtpListing.h"
#include "remote/SetupSources.h"
#include "remote/ZipArchive.h"
#include "xbase/table.h"

namespace remote {
namespace {

// Only the messages and the status panel use this name; the connection itself uses m_server.
const char* const kServerName = "ZOLT FTP Server";
// When m_atb is set, every upload also goes to the DATA folder of each of these two server
// folders, ahead of the college's own.
const char* const kAtbFolders[] = {"NuvikATB0999", "NuvikATBBackup0998"};

// leftJustified with truncation cuts the name to 12 characters, so a longer file name shows only
// its first 12. A shorter name is padded with spaces, which the caller trims off again.
QString padRight(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }

// mm/dd/yyyy from the table's yyyymmdd.
QString slashDate(const QString& dbfDate) {
  // Any value that is not exactly 8 characters long, an empty field among them, is shown as it
  // stands.
  if (dbfDate.size() != 8) return dbfDate;
  // Rearranges characters 5–6, then 7–8, then 1–4, with slashes between.
  return dbfDate.mid(4, 2) + QLatin1Char('/') + dbfDate.mid(6, 2) + QLatin1Char('/') + dbfDate.left(4);
}

// Object names follow the control names so each widget can be found by name.
QRadioButton* radio(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
  auto* push = new QPushButton(caption, parent);
  push->setObjectName(QString::fromLatin1(name));
  return push;
}

}  // namespace

// collegeFolder only fills the edit box. m_collegeFolder stays empty until a connect finds that
// folder on the server, so upload is disabled at first.
TGetRemoteForm::TGetRemoteForm(QString stationDir, FtpServer server, QByteArray archivePassword,
                               const QString& collegeFolder, int floppyDrive, bool nuvikAtbActive, QWidget* parent)
    : QDialog(parent),
      m_stationDir(std::move(stationDir)),
      m_server(std::move(server)),
      m_password(std::move(archivePassword)),
      m_atb(nuvikAtbActive) {
  setObjectName(QStringLiteral("GetRemoteForm"));
  setWindowTitle(QStringLiteral("Upload QEX Remote Data Files"));
  // Without the close hint the title bar shows no close button, so Close (accept) is the way out.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  buildControls();
  Edit2->setText(collegeFolder);
  // Any value other than 1 selects A:.
  cbDrive1->setCurrentIndex(floppyDrive == 1 ? 1 : 0);
  // The size is fixed from the layout's hint once all controls exist.
  setFixedSize(sizeHint());
}

TGetRemoteForm::~TGetRemoteForm() = default;

void TGetRemoteForm::buildControls() {
  auto* layout = new QGridLayout(this);

  rgSource = new QGroupBox(QStringLiteral("Data &Source:"), this);
  rgSource->setObjectName(QStringLiteral("rgSource"));
  auto* source = new QVBoxLayout(rgSource);
  rbWorkstation = radio("rbWorkstation", QStringLiteral("Workstation"), rgSource);
  rbFloppyDisc = radio("rbFloppyDisc", QStringLiteral("Floppy Disc"), rgSource);
  rbWorkstation->setChecked(true);
  cbDrive1 = new QComboBox(rgSource);
  cbDrive1->setObjectName(QStringLiteral("cbDrive1"));
  cbDrive1->addItems({QStringLiteral("A:"), QStringLiteral("B:")});
  source->addWidget(rbWorkstation);
  source->addWidget(rbFloppyDisc);
  source->addWidget(cbDrive1);

  rgType = new QGroupBox(QStringLiteral("&Directory:"), this);
  rgType->setObjectName(QStringLiteral("rgType"));
  auto* type = new QVBoxLayout(rgType);
  rbMainData = radio("rbMainData", QStringLiteral("Main Data"), rgType);
  rbBackupData = radio("rbBackupData", QStringLiteral("Backup Data"), rgType);
  rbMainData->setChecked(true);
  type->addWidget(rbMainData);
  type->addWidget(rbBackupData);

  gbCollege = new QGroupBox(QStringLiteral("College FTP Site:"), this);
  gbCollege->setObjectName(QStringLiteral("gbCollege"));
  auto* college = new QVBoxLayout(gbCollege);
  Edit2 = new QLineEdit(gbCollege);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  btnConnect = button("btnConnect", QStringLiteral("C&onnect"), gbCollege);
  college->addWidget(Edit2);
  college->addWidget(btnConnect);

  lblDataSource = new QLabel(this);
  lblDataSource->setObjectName(QStringLiteral("lblDataSource"));
  lblDirectory = new QLabel(this);
  lblDirectory->setObjectName(QStringLiteral("lblDirectory"));

  // Column 0 holds the archive file name, and each row's full host path is kept in its UserRole
  // data.
  OvcVirtualListbox1 = new QTreeWidget(this);
  OvcVirtualListbox1->setObjectName(QStringLiteral("OvcVirtualListbox1"));
  OvcVirtualListbox1->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Name"), QStringLiteral("I.D."),
                                       QStringLiteral("Test Date")});
  OvcVirtualListbox1->setRootIsDecorated(false);
  OvcVirtualListbox1->setSelectionMode(QAbstractItemView::MultiSelection);
  // Columns in the proportions of the rows' tab stops (80, 240, 310 and 360
  // pixels), wide enough for the station's font.
  const int character = OvcVirtualListbox1->fontMetrics().averageCharWidth();
  OvcVirtualListbox1->setColumnWidth(0, 14 * character);
  OvcVirtualListbox1->setColumnWidth(1, 26 * character);
  OvcVirtualListbox1->setColumnWidth(2, 13 * character);
  // The fourth column gets no width of its own, because the header's last section stretches to
  // fill the rest.
  OvcVirtualListbox1->setMinimumWidth(62 * character);

  btnAll = button("btnAll", QStringLiteral("&All"), this);
  btnNone = button("btnNone", QStringLiteral("&None"), this);
  btnSendFTP = button("btnSendFTP", QStringLiteral("&Upload to FTP Server"), this);
  // These two captions are set in listArchives, since they name the chosen drive.
  btnCopyFromWorkStation = button("btnCopyFromWorkStation", QString(), this);
  btnCopyToWorkStation = button("btnCopyToWorkStation", QString(), this);
  btnDelete = button("btnDelete", QStringLiteral("D&elete Files"), this);
  btnClose = button("btnClose", QStringLiteral("&Close"), this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusPanel1 = new QLabel(StatusBar1);
  StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
  StatusPanel2 = new QLabel(QStringLiteral("Disconnected"), StatusBar1);
  StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
  StatusBar1->addWidget(StatusPanel1, 1);
  StatusBar1->addWidget(StatusPanel2, 1);

  auto* side = new QVBoxLayout;
  side->addWidget(rgSource);
  side->addWidget(rgType);
  side->addWidget(gbCollege);
  side->addStretch();
  auto* labels = new QHBoxLayout;
  labels->addWidget(lblDataSource);
  labels->addWidget(lblDirectory);
  auto* selection = new QHBoxLayout;
  selection->addWidget(btnAll);
  selection->addWidget(btnNone);
  selection->addStretch();
  auto* actions = new QGridLayout;
  actions->addWidget(btnSendFTP, 0, 0);
  actions->addWidget(btnCopyFromWorkStation, 0, 1);
  actions->addWidget(btnCopyToWorkStation, 0, 2);
  actions->addWidget(btnDelete, 1, 0);
  actions->addWidget(btnClose, 1, 2);
  layout->addLayout(side, 0, 0, 3, 1);
  layout->addLayout(labels, 0, 1);
  layout->addWidget(OvcVirtualListbox1, 1, 1);
  layout->addLayout(selection, 2, 1);
  layout->addLayout(actions, 3, 0, 1, 2);
  layout->addWidget(ProgressBar1, 4, 0, 1, 2);
  layout->addWidget(StatusBar1, 5, 0, 1, 2);
  layout->setColumnStretch(1, 1);

  // Changing the source, the view or the drive relists at once, which also clears the selection.
  for (QRadioButton* choice : {rbWorkstation, rbFloppyDisc, rbMainData, rbBackupData})
    connect(choice, &QRadioButton::clicked, this, &TGetRemoteForm::listArchives);
  connect(cbDrive1, &QComboBox::currentIndexChanged, this, &TGetRemoteForm::listArchives);
  connect(OvcVirtualListbox1, &QTreeWidget::itemSelectionChanged, this, &TGetRemoteForm::updateButtons);
  connect(btnAll, &QPushButton::clicked, OvcVirtualListbox1, &QTreeWidget::selectAll);
  connect(btnNone, &QPushButton::clicked, OvcVirtualListbox1, &QTreeWidget::clearSelection);
  connect(btnConnect, &QPushButton::clicked, this, &TGetRemoteForm::btnConnectClick);
  connect(btnSendFTP, &QPushButton::clicked, this, &TGetRemoteForm::btnSendFTPClick);
  connect(btnCopyFromWorkStation, &QPushButton::clicked, this, &TGetRemoteForm::btnCopyFromWorkStationClick);
  connect(btnCopyToWorkStation, &QPushButton::clicked, this, &TGetRemoteForm::btnCopyToWorkStationClick);
  connect(btnDelete, &QPushButton::clicked, this, &TGetRemoteForm::btnDeleteClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Lists again each time the dialog is shown, so files changed while it was hidden appear.
void TGetRemoteForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  listArchives();
}

bool TGetRemoteForm::fromFloppy() const { return rbFloppyDisc->isChecked(); }
bool TGetRemoteForm::backupView() const { return rbBackupData->isChecked(); }
QString TGetRemoteForm::drive() const { return cbDrive1->currentText(); }
QString TGetRemoteForm::prefix() const { return QString::fromLatin1(backupView() ? kBackupPrefix : kDataPrefix); }

// An empty result means the place cannot be used: a floppy drive with no disc, or a FileError
// while resolving the path. Callers treat empty as "not available".
QString TGetRemoteForm::baseFolder(bool floppy) const {
  try {
    if (!floppy) return platform::hostPath(m_stationDir);
    if (platform::driveKind(drive() + QStringLiteral("\\")) == platform::DriveKind::NoDisc) return {};
    return platform::hostPath(drive() + QStringLiteral("\\"));
  } catch (const platform::FileError&) {
    return {};
  }
}

QString TGetRemoteForm::viewFolder(bool floppy) const {
  const QString base = baseFolder(floppy);
  if (base.isEmpty()) return {};
  return QDir(base).filePath(backupView() ? QStringLiteral("REMOTE/BACKUP") : QStringLiteral("REMOTE/DATA"));
}

QString TGetRemoteForm::archiveText(const QString& archive) const {
  // This builds drive text by joining strings directly, so m_stationDir must already end with a
  // backslash. Only the archive's file name is kept from the host path.
  const QString base = fromFloppy() ? drive() + QStringLiteral("\\") : m_stationDir;
  return base + (backupView() ? QStringLiteral("REMOTE\\BACKUP\\") : QStringLiteral("REMOTE\\DATA\\")) +
         QFileInfo(archive).fileName();
}

// The drive captions are refreshed before any early return, so they always match the combo box.
void TGetRemoteForm::listArchives() {
  OvcVirtualListbox1->clear();
  lblDataSource->setText(QStringLiteral("Data Source: ") + (fromFloppy() ? QStringLiteral("Floppy Disc") : QStringLiteral("Workstation")));
  lblDirectory->setText(QStringLiteral("Directory: ") + (backupView() ? QStringLiteral("Backup Data") : QStringLiteral("Main Data")));
  btnCopyFromWorkStation->setText(QStringLiteral("Copy from Workstation to &") + drive() + QLatin1Char(' '));
  btnCopyToWorkStation->setText(QStringLiteral("Copy from ") + drive() + QStringLiteral(" to &Workstation "));
  const QString folder = viewFolder(fromFloppy());
  // mkpath creates a missing REMOTE folder, so a station or disc without one lists as empty rather
  // than failing. The error box is shown only for a floppy source.
  if (folder.isEmpty() || !QDir().mkpath(folder)) {
    StatusPanel1->setText(QStringLiteral("Files Selected: 0 out of 0"));
    if (fromFloppy())
      core::MessageBoxes::error(QStringLiteral("Unable to read floppy disc in Drive ") + drive() + QStringLiteral("\\"));
    updateButtons();
    return;
  }
  // Each archive's Student.dbf is extracted into this scratch folder. The folder is removed when
  // the listing ends.
  QTemporaryDir scratch;
  for (const QString& name : ArchivesIn(folder, prefix())) {
    const QString student = scratch.filePath(QStringLiteral("Student.dbf"));
    const ArchiveStatus status = ExtractEntry(QDir(folder).filePath(name), QStringLiteral("Student.dbf"), student, m_password);
    // A row is added even when extraction fails, in which case only its file name is filled in.
    QStringList columns{padRight(name, 12).trimmed(), QString(), QString(), QString()};
    if (!status.ok()) {
      core::MessageBoxes::error(QStringLiteral("An error occuring during unzipping.\r\nError Code: ") + status.message);
    } else {
      try {
        const auto table = xbase::Table::open(QFile::encodeName(student).toStdString(),
                                              {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly});
        // Only the first record is read. An empty table leaves the name, ID and date columns
        // blank.
        if (table->first()) {
          const auto text = [&table](const char* field) { return QString::fromStdString(table->getTrimmed(field)); };
          // Trimming drops the trailing space when MNAME is blank, giving "LNAME, FNAME".
          columns[1] = (text("LNAME") + QStringLiteral(", ") + text("FNAME") + QLatin1Char(' ') + text("MNAME")).trimmed();
          columns[2] = text("SSN");
          columns[3] = slashDate(text("TESTDATE"));
        }
      } catch (const std::exception& e) {
        core::MessageBoxes::error(QString::fromLocal8Bit(e.what()));
      }
      // The extracted file is removed so the next archive's extraction starts from no leftover
      // copy.
      QFile::remove(student);
    }
    auto* row = new QTreeWidgetItem(OvcVirtualListbox1, columns);
    row->setData(0, Qt::UserRole, QDir(folder).filePath(name));
  }
  // A relist always starts with nothing selected, so actions never apply to rows from an earlier
  // listing.
  OvcVirtualListbox1->clearSelection();
  updateButtons();
}

QStringList TGetRemoteForm::selectedArchives() const {
  QStringList archives;
  for (int i = 0; i < OvcVirtualListbox1->topLevelItemCount(); ++i)
    if (OvcVirtualListbox1->topLevelItem(i)->isSelected())
      archives.append(OvcVirtualListbox1->topLevelItem(i)->data(0, Qt::UserRole).toString());
  return archives;
}

void TGetRemoteForm::updateButtons() {
  const int selected = static_cast<int>(selectedArchives().size());
  StatusPanel1->setText(QStringLiteral("Files Selected: %1 out of %2").arg(selected).arg(OvcVirtualListbox1->topLevelItemCount()));
  // Both are required: a live connection and a college folder confirmed by the server listing.
  const bool connected = m_client && m_client->connected() && !m_collegeFolder.isEmpty();
  btnSendFTP->setEnabled(connected && selected > 0);
  btnDelete->setEnabled(selected > 0);
  // The two copy buttons are exclusive: copying to the floppy only from the workstation source,
  // and copying to the workstation only from the floppy source.
  btnCopyFromWorkStation->setEnabled(!fromFloppy() && selected > 0);
  btnCopyToWorkStation->setEnabled(fromFloppy() && selected > 0);
}

void TGetRemoteForm::btnConnectClick() {
  // The button toggles, so clicking while connected disconnects and forgets the college folder,
  // which disables upload again.
  if (m_client && m_client->connected()) {
    m_client->disconnect();
    m_collegeFolder.clear();
    btnConnect->setText(QStringLiteral("C&onnect"));
    Edit2->setEnabled(true);
    StatusPanel2->setText(QStringLiteral("Disconnected"));
    updateButtons();
    return;
  }
  // A fresh client replaces any earlier one each time a connection is attempted.
  m_client = std::make_unique<FtpClient>(m_server);
  if (!m_client->connect().ok()) {
    core::MessageBoxes::error(QStringLiteral("Unable to connect to ") + QString::fromLatin1(kServerName) +
                              QStringLiteral(".  Try to Connect again."));
    StatusPanel2->setText(QStringLiteral("Disconnected"));
    updateButtons();
    return;
  }
  StatusPanel2->setText(QStringLiteral("Connected: ") + QString::fromLatin1(kServerName));
  const FtpListing listing = m_client->listFolders(m_server.baseFolder);
  // The typed ID must match one of the base folder's names exactly, as QStringList::contains
  // compares case-sensitively by default. On a mismatch the client is disconnected and
  // m_collegeFolder stays empty.
  if (!listing.status.ok() || !listing.names.contains(Edit2->text())) {
    core::MessageBoxes::information(QStringLiteral("Unable to find college ID.  Try again."));
    m_client->disconnect();
    StatusPanel2->setText(QStringLiteral("Disconnected"));
    updateButtons();
    return;
  }
  m_collegeFolder = Edit2->text();
  btnConnect->setText(QStringLiteral("&Disconnect"));
  Edit2->setEnabled(false);
  updateButtons();
}

QString TGetRemoteForm::amount(int k, const char* what) const {
  // Adds "s" for any count but 1, so 0 gives "0 data files", 1 gives "1 data file" and 3 gives "3
  // data files".
  return QString::number(k) + QLatin1Char(' ') + QString::fromLatin1(what) + (k == 1 ? QString() : QStringLiteral("s"));
}

QString TGetRemoteForm::placeText() const {
  return fromFloppy() ? QStringLiteral("Floppy Disc in Drive ") + drive() : QStringLiteral("Workstation");
}

bool TGetRemoteForm::uploadOne(const QString& archive) {
  const qint64 size = QFileInfo(archive).size();
  ProgressBar1->setRange(0, 100);
  // The bar shows the percentage of the local file size sent: with 2000 bytes and 500 done,
  // 500*100/2000 = 25. A zero size leaves the bar as it is.
  const FtpProgress progress = [this, size](qint64 done, qint64) {
    if (size > 0) ProgressBar1->setValue(static_cast<int>(done * 100 / size));
    // Processing events during the transfer keeps the dialog repainting, and the callback returns
    // true every time.
    QApplication::processEvents();
    return true;
  };
  // The first failure among the two extra folders returns false at once, so the college folder is
  // not tried and the archive stays where it is.
  if (m_atb)
    for (const char* folder : kAtbFolders)
      if (!m_client->upload(archive, CollegePath(m_server, QString::fromLatin1(folder)) + QStringLiteral("DATA/"), progress)
               .status.ok())
        return false;
  return m_client->upload(archive, CollegePath(m_server, m_collegeFolder) + QStringLiteral("DATA/"), progress).status.ok();
}

void TGetRemoteForm::btnSendFTPClick() {
  const QStringList archives = selectedArchives();
  const int k = static_cast<int>(archives.size());
  if (core::MessageBoxes::confirm(QStringLiteral("This routine will send ") + amount(k, "data file") +
                                  QStringLiteral(" from the ") + (backupView() ? QStringLiteral("Backup") : QStringLiteral("Remote Data")) +
                                  QStringLiteral(" Directory\r\non the ") + placeText() +
                                  QStringLiteral(" to the FPT Server 1.\r\nIs this what you want to do?")) !=
      core::MessageAnswer::Yes)
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Sent archives always go to the REMOTE/BACKUP folder of the current source, whichever view is
  // shown.
  const QString backup = QDir(baseFolder(fromFloppy())).filePath(QStringLiteral("REMOTE/BACKUP"));
  for (const QString& archive : archives) {
    if (!uploadOne(archive)) {
      // The wait cursor is lifted while the error box is up and set again for the remaining
      // archives.
      QApplication::restoreOverrideCursor();
      core::MessageBoxes::error(QStringLiteral("Upload Failed for: ") + archiveText(archive));
      QApplication::setOverrideCursor(Qt::WaitCursor);
      // A failed archive is left in place and the loop goes on to the next one.
      continue;
    }
    // An archive moves under the backup prefix only after uploadOne reported success on every
    // target.
    MoveArchiveTo(archive, backup, QString::fromLatin1(kBackupPrefix));
  }
  QApplication::restoreOverrideCursor();
  listArchives();
}

void TGetRemoteForm::btnDeleteClick() {
  const QStringList archives = selectedArchives();
  const int k = static_cast<int>(archives.size());
  if (core::MessageBoxes::confirm(QStringLiteral("This routine will delete ") + amount(k, "data file") +
                                  QStringLiteral(" from\r\nthe ") + (backupView() ? QStringLiteral("Backup") : QStringLiteral("Remote Data")) +
                                  QStringLiteral(" Directory on the ") + placeText() +
                                  QStringLiteral(".\r\nIs this what you want to do?")) != core::MessageAnswer::Yes)
    return;
  // The result of each removal is not checked. The relist shows what remains.
  for (const QString& archive : archives) QFile::remove(archive);
  listArchives();
}

void TGetRemoteForm::btnCopyFromWorkStationClick() {
  const int k = static_cast<int>(selectedArchives().size());
  if (core::MessageBoxes::confirm(QStringLiteral("This routine will copy ") + amount(k, "data file") +
                                  QStringLiteral(" from the Workstation to the floppy drive ") + drive() +
                                  QStringLiteral("\r\nIs this what you want to do?")) != core::MessageAnswer::Yes)
    return;
  copyBetween(true);
}

void TGetRemoteForm::btnCopyToWorkStationClick() {
  const int k = static_cast<int>(selectedArchives().size());
  if (core::MessageBoxes::confirm(QStringLiteral("This routine will copy ") + amount(k, "data file") +
                                  QStringLiteral(" from the floppy drive ") + drive() +
                                  QStringLiteral(" to the Workstation.\r\nIs this what you want to do?")) !=
      core::MessageAnswer::Yes)
    return;
  copyBetween(false);
}

void TGetRemoteForm::copyBetween(bool toFloppy) {
  const QString floppy = baseFolder(true);
  // With no disc, copying to the floppy reports the problem. Copying from the floppy returns
  // quietly, because listArchives already showed the floppy error and listed nothing.
  if (floppy.isEmpty()) {
    // A drive without a disc stops here.
    if (toFloppy) core::MessageBoxes::error(QStringLiteral("Drive is not ready or unavailable.  Copy was aborted."));
    return;
  }
  // The target is the same view's folder (DATA or BACKUP) on the other side, and copies keep the
  // view's prefix.
  const QString target = QDir(toFloppy ? floppy : baseFolder(false)).filePath(backupView() ? QStringLiteral("REMOTE/BACKUP") : QStringLiteral("REMOTE/DATA"));
  const QString sourceBackup = QDir(toFloppy ? baseFolder(false) : floppy).filePath(QStringLiteral("REMOTE/BACKUP"));
  for (const QString& archive : selectedArchives()) {
    // An empty result from CopyArchiveTo means the copy failed. The source archive is then left
    // where it was.
    if (CopyArchiveTo(archive, target, prefix()).isEmpty()) {
      core::MessageBoxes::error(QStringLiteral("Unable to copy file: ") + archiveText(archive));
      continue;
    }
    // Only a main-data copy moves its source to that side's REMOTE/BACKUP under the backup prefix.
    // Copies from the backup view leave the source in place.
    if (!backupView()) MoveArchiveTo(archive, sourceBackup, QString::fromLatin1(kBackupPrefix));
  }
  listArchives();
}

}  // namespace remote
