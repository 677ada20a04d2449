// A remote station's whole cycle against a real FTP server (pyftpdlib on the
// loopback interface): it starts with no setup, installs the demo college's
// setup from the server, takes an examinee through a visit and exports the
// examinee's archive, which `unzip -P` opens and python3-dbfread reads; with
// the server down the archive waits and the upload dialog sends it later.

#include <QProcess>

#include "VisitFixture.h"
#include "VisitScripts.h"
#include "platform/ProfileFile.h"
#include "remote/FtpTestServer.h"
#include "remote/RemoteSetupWriter.h"

namespace e2e {
namespace {

const Examinee kLee{QStringLiteral("PARK"), QStringLiteral("LEE"), QStringLiteral("J"), QStringLiteral("234567891"),
                    QStringLiteral("03041995")};
const QString kCollegeFolder = QStringLiteral("Cedar Valley 1234");

class RemoteVisitTest : public VisitFixture {
 protected:
  void SetUp() override {
    VisitFixture::SetUp();
    // The college's remote settings: the current period is the one to install.
    platform::ProfileFile college(onC(QStringLiteral("QEX/ZOLT_TA.ini")));
    college.writeInteger(QStringLiteral("Remote Testing"), QStringLiteral("Current Testing Period"), currentPeriod());
    college.writeInteger(QStringLiteral("Remote Testing"), QStringLiteral("Number of Testing Periods"), 1);
    college.writeFlag(QStringLiteral("General Options"), QStringLiteral("Display Remote Testing Options"), true);
    // The closing step shows the score report only: no letters, whose screens are not this test's matter.
    platform::ProfileFile options(onC(QStringLiteral("QEX/ZOLTSET/ZOLTOpts.ini")));
    for (const char* key : {"Prnrept1", "Prnrept2", "Prnrept3"}) options.writeFlag(QStringLiteral("STANDARD.COP"), QString::fromLatin1(key), false);
    options.writeInteger(QStringLiteral("STANDARD.COP"), QStringLiteral("Rept_No7"), 0);
    // A workstation without any setup; the remote program folder holds what
    // the program brings along (the test catalogue and the tutorial).
    QDir(onC(QStringLiteral("ZOLTCPT"))).removeRecursively();
    QDir(root.path()).mkpath(QStringLiteral("c/QEXREMOT/ZOLTTEST"));
    for (const QString& name : QDir(onC(QStringLiteral("QEX/ZOLTTEST"))).entryList(QDir::Files))
      QFile::copy(onC(QStringLiteral("QEX/ZOLTTEST/")) + name, onC(QStringLiteral("QEXREMOT/ZOLTTEST/")) + name);
    QDir(root.path()).mkpath(QStringLiteral("ftp/remotetesting/") + kCollegeFolder + QStringLiteral("/DATA"));
    ASSERT_TRUE(remote::WriteRemoteSetup(onC(QStringLiteral("QEX")), serverFolder(QStringLiteral("SETUP")),
                                         core::BuildSettings().archivePassword().toLatin1(), QStringLiteral("12/15/2026 21:00"))
                    .ok());
    server = std::make_unique<remotetest::FtpTestServer>(root.filePath(QStringLiteral("ftp")));
    ASSERT_TRUE(server->started());
    platform::HostConfig::Values values = hostSettings();
    values[QStringLiteral("QEX_EXE_DIR")] = QStringLiteral("C:\\QEXREMOT\\");
    values[QStringLiteral("QEX_FTP_HOST")] = QStringLiteral("127.0.0.1");
    values[QStringLiteral("QEX_FTP_PORT")] = QString::number(server->port());
    values[QStringLiteral("QEX_FTP_USER")] = QString::fromLatin1(remotetest::FtpTestServer::kUser);
    values[QStringLiteral("QEX_FTP_PASSWORD")] = QString::fromLatin1(remotetest::FtpTestServer::kPassword);
    values[QStringLiteral("QEX_DRIVE_A")] = floppy(QString());
    scope.reset();
    config = std::make_unique<platform::HostConfig>(values, root.filePath(QStringLiteral("drives")));
    scope = std::make_unique<platform::ScopedHostConfig>(*config);
  }

  QString serverFolder(const QString& sub) const {
    return root.filePath(QStringLiteral("ftp/remotetesting/") + kCollegeFolder + QLatin1Char('/') + sub);
  }
  QString station(const QString& relative) const { return onC(QStringLiteral("ZOLTCPT/") + relative); }
  // Drive A:, a floppy drive: no disc while the folder is missing.
  QString floppy(const QString& relative) const { return root.filePath(QStringLiteral("floppy/") + relative); }

  // On the script's test clock (the item tests' screens close on it); the
  // network keeps its own time. afterLogin: the boxes the login brings.
  static QString startUpAndInstall(const QString& afterLogin = QString()) {
    return onTestClock() + QStringLiteral(
        "timeout 60\n"
        "wait TGetCDIDForm\n"
        "type Edit1 \"1234\"\n"
        "click btnOK\n"
        "expect-message \"Connected to: Cedar Valley 1234\" Yes\n"
        "expect-message \"Installation was Successful.\" OK\n"
        "wait TPasswordForm\n"
        "type edUserName \"proctor\"\n"
        "type edPassword \"testing\"\n"
        "click btnOK\n") +
           afterLogin + QStringLiteral("wait TMainForm\n");
  }

  // The SSNs of STUDENT.DBF inside the archive, read by unzip and python3-dbfread.
  QString studentsInArchive(const QString& archive) const {
    const QString folder = root.filePath(QStringLiteral("unzipped"));
    QDir(folder).removeRecursively();
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-P"), core::BuildSettings().archivePassword(),
                                          archive, QStringLiteral("-d"), folder});
    unzip.waitForFinished(20000);
    if (unzip.exitCode() != 0) return QStringLiteral("unzip failed: ") + QString::fromLocal8Bit(unzip.readAll());
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys\nfrom dbfread import DBF\n"
                                 "print(','.join(str(r['SSN']).strip() + ':' + str(r['LNAME']).strip() for r in DBF(sys.argv[1])))"),
                  folder + QStringLiteral("/STUDENT.DBF")});
    python.waitForFinished(20000);
    return QString::fromLocal8Bit(python.readAllStandardOutput()).trimmed() + QString::fromLocal8Bit(python.readAllStandardError());
  }

  std::unique_ptr<remotetest::FtpTestServer> server;
};

// The mathematics profile, each test quit after its first answer; then the closing step and its score report.
QString visitUpToTheFinishPage() {
  return newExamineeUpToTheTests(kLee) + mathTest(choose(1) + quitItemTest()) + mathTest(choose(2) + quitItemTest()) +
         QStringLiteral("wait TResultsForm\nclick btnNext\n");
}

// At exit, with nothing left waiting, the question names no data file.
const QString kKeepWorkstation = QStringLiteral(
    "expect-message \"Do you want to erase all QEX files from this workstation?\" No\n");

TEST_F(RemoteVisitTest, InstallsFromTheServerTestsAndSendsTheExamineesArchive) {
  const StationRun run = play({}, startUpAndInstall() + visitUpToTheFinishPage() +
                                      administratorReleasesFinishPage(combination(), true) + QStringLiteral("menu Exit1\n") +
                                      kKeepWorkstation);
  expectFinished(run);
  EXPECT_TRUE(run.state.RemoteMode);
  EXPECT_EQ(run.state.RemoteCollegeId, kCollegeFolder);
  EXPECT_TRUE(QFile::exists(station(QStringLiteral("ZOLTSET/ZOLTTP.DBF"))) || QDir(station(QStringLiteral("ZOLTSET"))).exists());
  const QString sent = serverFolder(QStringLiteral("DATA/DAT00001.zip"));
  ASSERT_TRUE(QFile::exists(sent));
  EXPECT_EQ(studentsInArchive(sent), QStringLiteral("234-56-7891:PARK"));
  EXPECT_TRUE(QFile::exists(station(QStringLiteral("REMOTE/BACKUP/DAT00001.zip"))));
  EXPECT_TRUE(QDir(station(QStringLiteral("REMOTE/DATA"))).isEmpty());
}

TEST_F(RemoteVisitTest, WithTheServerDownTheArchiveWaitsAndTheUploadDialogSendsItLater) {
  // The server goes down during the closing step and is back when the upload dialog opens.
  windowFound = [this](QWidget* window) {
    const QString name = QString::fromLatin1(window->metaObject()->className());
    if (name.endsWith(QStringLiteral("TResultsForm"))) server->kill();
    if (name.endsWith(QStringLiteral("TGetRemoteForm"))) {
      EXPECT_TRUE(server->restart());
    }
  };
  const QString script = startUpAndInstall() + visitUpToTheFinishPage() +
                         QStringLiteral("expect-message \"An error occurred while uploading file: \" Cancel\n") +
                         administratorReleasesFinishPage(combination(), true) +
                         QStringLiteral(
                             "menu SendDataFilestoFTPSite1\n"
                             "wait TGetRemoteForm\n"
                             "click btnConnect\n"
                             "click btnAll\n"
                             "click btnSendFTP\n"
                             "expect-message \"This routine will send 1 data file from the Remote Data Directory\" Yes\n"
                             "click btnClose\n"
                             "wait TMainForm\n"
                             "menu Exit1\n") +
                         kKeepWorkstation;
  const StationRun run = play({}, script);
  expectFinished(run);
  EXPECT_EQ(studentsInArchive(serverFolder(QStringLiteral("DATA/DAT00001.zip"))), QStringLiteral("234-56-7891:PARK"));
  EXPECT_TRUE(QDir(station(QStringLiteral("REMOTE/DATA"))).isEmpty());
  EXPECT_TRUE(QFile::exists(station(QStringLiteral("REMOTE/BACKUP/BAK00001.zip"))));
}

TEST_F(RemoteVisitTest, InstallsFromAFloppyOnceADiscIsInAndExportsToIt) {
  // The disc goes in when the dialog is back after "no disc".
  int dialogs = 0;
  windowFound = [this, &dialogs](QWidget* window) {
    if (!QString::fromLatin1(window->metaObject()->className()).endsWith(QStringLiteral("TGetCDIDForm")) || ++dialogs != 2)
      return;
    ASSERT_TRUE(remote::WriteRemoteSetup(onC(QStringLiteral("QEX")), floppy(QStringLiteral("REMOTE/SETUP")),
                                         core::BuildSettings().archivePassword().toLatin1(), QStringLiteral("12/15/2026 21:00"))
                    .ok());
  };
  const QString script = onTestClock() + QStringLiteral(
                             "timeout 60\n"
                             "wait TGetCDIDForm\n"
                             "click rbFloppy\n"
                             "click btnOK\n"
                             "expect-message \"Drive is not ready or unavailable.\" OK\n"
                             "wait TGetCDIDForm\n"
                             "click btnOK\n"
                             "expect-message \"Installation was Successful.\" OK\n"
                             "wait TPasswordForm\n"
                             "type edUserName \"proctor\"\n"
                             "type edPassword \"testing\"\n"
                             "click btnOK\n"
                             "wait TMainForm\n") +
                         visitUpToTheFinishPage() + administratorReleasesFinishPage(combination(), true) +
                         QStringLiteral("menu Exit1\n") + kKeepWorkstation;
  const StationRun run = play({}, script);
  expectFinished(run);
  EXPECT_EQ(dialogs, 2);
  EXPECT_TRUE(QDir(station(QStringLiteral("ZOLTSET"))).exists()) << "installed from the disc";
  EXPECT_TRUE(QDir(serverFolder(QStringLiteral("DATA"))).isEmpty()) << "nothing went to the server";
  EXPECT_EQ(studentsInArchive(floppy(QStringLiteral("REMOTE/DATA/DAT00001.zip"))), QStringLiteral("234-56-7891:PARK"));
  EXPECT_TRUE(QFile::exists(station(QStringLiteral("REMOTE/BACKUP/DAT00001.zip"))));
  EXPECT_TRUE(QDir(station(QStringLiteral("REMOTE/DATA"))).isEmpty());
}

TEST_F(RemoteVisitTest, AtExitTheWorkstationIsErasedWithTheArchivesStillWaitingNamed) {
  // Two archives of earlier visits never reached the server.
  for (const char* name : {"DAT00001.zip", "DAT00002.zip"}) {
    QDir().mkpath(station(QStringLiteral("REMOTE/DATA")));
    QFile archive(station(QStringLiteral("REMOTE/DATA/")) + QLatin1String(name));
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
  }
  const StationRun run =
      play({}, startUpAndInstall(QStringLiteral("expect-message \"There are 2 files on this workstation that\" OK\n")) +
                   QStringLiteral("menu Exit1\n"
                                  "expect-message \"There are 2 data files on the workstation that have not been "
                                  "successfully sent to the ZOLT FTP Server.\" Yes\n"
                                  "expect-message \"All QEX files have been erased from this workstation.\" OK\n"));
  expectFinished(run);
  EXPECT_FALSE(QDir(onC(QStringLiteral("ZOLTCPT"))).exists());
  EXPECT_FALSE(QDir(onC(QStringLiteral("QEXREMOT"))).exists()) << "the program's folder, not on a CD-ROM";
  EXPECT_TRUE(QFile::exists(onC(QStringLiteral("QEX/ZOLT_TA.ini")))) << "nothing else of drive C: goes";
}

}  // namespace
}  // namespace e2e
