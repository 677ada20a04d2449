// The remote station's round trip without windows: the college's setup
// written as archives and installed from the FTP server or a floppy folder
// (staged: a damaged archive leaves the previous setup), and an examinee's
// archive exported to the server, to a floppy, or left waiting when the
// server is down.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "ScriptedInteraction.h"
#include "platform/HostConfig.h"
#include "remote/ArchiveNames.h"
#include "remote/ExamineeExport.h"
#include "remote/FtpTestServer.h"
#include "remote/RemoteSetupWriter.h"
#include "remote/SetupInstall.h"
#include "remote/SetupSources.h"
#include "remote/ZipArchive.h"

namespace {

using core::MessageAnswer;
using remotetest::FtpTestServer;

// Archive password used by the writer, the installer and the unzip check alike.
const QByteArray kPassword = "MERK52716";
const QString kCollege = QStringLiteral("Cedar Valley 1234");

void writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Extracts one entry through the system unzip with the password, waiting up to ten seconds. On
// failure it returns a marker text, so comparisons fail visibly instead of matching an empty
// result.
QByteArray unzipped(const QString& archive, const char* entry) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-P"), QString::fromLatin1(kPassword), QStringLiteral("-p"), archive,
                                        QString::fromLatin1(entry)});
  unzip.waitForFinished(10000);
  return unzip.exitCode() == 0 ? unzip.readAllStandardOutput() : QByteArray("unzip failed");
}

// A temporary root holds drive C, drive A (the floppy) and the FTP server's files. HostConfig maps
// drive texts such as "C:\ZOLTCPT\" into this root, so the code under test reads and writes only
// inside it.
class RemoteRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    for (const char* folder : {"c/ZOLTCPT", "ftp/remotetesting/Cedar Valley 1234/DATA", "ftp/remotetesting/Cedar Valley 1234/SETUP"})
      QDir(root.path()).mkpath(QString::fromLatin1(folder));
    server = std::make_unique<FtpTestServer>(root.filePath(QStringLiteral("ftp")));
    ASSERT_TRUE(server->started());
    config = std::make_unique<platform::HostConfig>(
        platform::HostConfig::Values{{QStringLiteral("QEX_DRIVE_C"), root.filePath(QStringLiteral("c"))},
                                     {QStringLiteral("QEX_DRIVE_A"), root.filePath(QStringLiteral("floppy"))}},
        root.filePath(QStringLiteral("drives")));
    // scope keeps the mapping active for the whole test; it is declared after config, so it is
    // destroyed first and never outlives the mapping.
    scope = std::make_unique<platform::ScopedHostConfig>(*config);
  }

  // A small college: settings at the root, one testing period.
  void writeCollege(const QString& folder, const QByteArray& version) {
    // Lays out a college in the form WriteRemoteSetup reads, and tags each file's content with the
    // version so tests can tell which setup is installed.
    writeFile(folder + "/ZOLT_TA.ini", "[Remote Testing]\r\nNumber of Testing Periods=1\r\n");
    writeFile(folder + "/ZOLTDATA/USERS.DBF", "users " + version);
    writeFile(folder + "/ZOLTDATA/DATA001/STUDMAST.DBF", "masters " + version);
    writeFile(folder + "/ZOLTSET/ZOLTPros.ini", "profiles " + version);
    writeFile(folder + "/ZOLTSET/SETUP001/PLACE.DBF", "placement " + version);
    writeFile(folder + "/ZOLTTEST/MATH.DBF", "test " + version);
  }
  QString station(const QString& relative = QString()) const { return root.filePath(QStringLiteral("c/ZOLTCPT/") + relative); }
  QString serverSetup() const { return root.filePath(QStringLiteral("ftp/remotetesting/Cedar Valley 1234/SETUP")); }
  QString serverData() const { return root.filePath(QStringLiteral("ftp/remotetesting/Cedar Valley 1234/DATA")); }
  // The main archives plus those of testing period 1.
  QList<remote::SetupArchive> everything() const {
    return remote::MainSetupArchives() + remote::PeriodSetupArchives({1});
  }

  QTemporaryDir root;
  std::unique_ptr<FtpTestServer> server;
  std::unique_ptr<platform::HostConfig> config;
  std::unique_ptr<platform::ScopedHostConfig> scope;
  qex::testing::ScriptedInteraction person;
};

TEST_F(RemoteRoundTrip, SetupWrittenByTheCollegeInstallsFromTheServer) {
  writeCollege(root.filePath(QStringLiteral("college")), "v1");
  ASSERT_TRUE(remote::WriteRemoteSetup(root.filePath(QStringLiteral("college")), serverSetup(), kPassword, "2026-12-15 21:00").ok());
  remote::FtpClient client(server->settings());
  remote::FtpSetupSource source(client, remote::CollegePath(server->settings(), kCollege));
  ASSERT_EQ(remote::InstallSetup(source, everything(), station(), kPassword), remote::InstallOutcome::Installed);
  EXPECT_EQ(readFile(station("ZOLTDATA/DATA001/STUDMAST.DBF")), "masters v1");
  EXPECT_EQ(readFile(station("ZOLTSET/SETUP001/PLACE.DBF")), "placement v1");
  EXPECT_EQ(readFile(station("ZOLTSET/ZOLTPros.ini")), "profiles v1");
  EXPECT_EQ(readFile(station("ZOLTTEST/MATH.DBF")), "test v1");
  EXPECT_TRUE(QFile::exists(station("ZOLT_TA.ini")));
  // No dialog may appear that the script did not plan; if one does, its texts are printed.
  EXPECT_EQ(person.unplannedCount(), 0) << person.shownTexts().join(" | ").toStdString();
}

TEST_F(RemoteRoundTrip, DamagedArchiveLeavesThePreviousSetupWorking) {
  writeCollege(station(), "old");
  writeCollege(root.filePath(QStringLiteral("college")), "new");
  ASSERT_TRUE(remote::WriteRemoteSetup(root.filePath(QStringLiteral("college")), root.filePath(QStringLiteral("floppy/REMOTE/SETUP")),
                                       kPassword, "stamp")
                  .ok());
  // The last archive of the install is cut short, as a bad disc would give it.
  const QString last = root.filePath(QStringLiteral("floppy/REMOTE/SETUP/DATA001.ZIP"));
  QByteArray bytes = readFile(last);
  writeFile(last, bytes.left(bytes.size() / 2));
  remote::FloppySetupSource source(root.filePath(QStringLiteral("floppy/REMOTE/SETUP")));
  // A corrupt archive makes the install report Corrupt: every old file keeps its content, a
  // message names the corrupt archive, and no ".install-*" staging folder remains.
  EXPECT_EQ(remote::InstallSetup(source, everything(), station(), kPassword), remote::InstallOutcome::Corrupt);
  for (const char* file : {"ZOLTDATA/DATA001/STUDMAST.DBF", "ZOLTSET/SETUP001/PLACE.DBF", "ZOLTTEST/MATH.DBF", "ZOLTDATA/USERS.DBF"})
    EXPECT_TRUE(readFile(station(QString::fromLatin1(file))).endsWith("old")) << file;
  EXPECT_TRUE(person.shownTexts().join("|").contains("Archive file is corrupt: "));
  EXPECT_TRUE(QDir(station()).entryList({".install-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
}

TEST_F(RemoteRoundTrip, LocalFilesFromAFloppyAlsoFillTheWindowsFolderWhereThereIsOne) {
  writeCollege(root.filePath(QStringLiteral("college")), "v1");
  const QString floppySetup = root.filePath(QStringLiteral("floppy/REMOTE/SETUP"));
  ASSERT_TRUE(remote::WriteRemoteSetup(root.filePath(QStringLiteral("college")), floppySetup, kPassword, "stamp").ok());
  writeFile(root.filePath(QStringLiteral("local/ZOLTLOC.DLL")), "local files");
  ASSERT_TRUE(remote::WriteArchive(floppySetup + "/ZOLTLOC.ZIP",
                                   {{root.filePath(QStringLiteral("local/ZOLTLOC.DLL")), QStringLiteral("ZOLTLOC.DLL")}}, kPassword)
                  .ok());
  const QString windows = root.filePath(QStringLiteral("c/WINNT/ZOLTLOC.DLL"));
  struct Case {
    const char* label;
    bool windowsFolder;
    bool fromFloppy;
    bool expected;
  };
  // ZOLTLOC.DLL always reaches the station. A copy goes to C:\WINNT only when the archives come
  // from the floppy list and the folder already exists, and the folder is never created.
  for (const Case& c : {Case{"floppy, C:\\WINNT there", true, true, true}, Case{"floppy, no C:\\WINNT", false, true, false},
                        Case{"server's list, C:\\WINNT there", true, false, false}}) {
    SCOPED_TRACE(c.label);
    // Resets C:\WINNT before each case.
    QDir(root.filePath(QStringLiteral("c/WINNT"))).removeRecursively();
    if (c.windowsFolder) QDir(root.path()).mkpath(QStringLiteral("c/WINNT"));
    remote::FloppySetupSource source(floppySetup);
    ASSERT_EQ(remote::InstallSetup(source, remote::PeriodSetupArchives({1}, c.fromFloppy), station(), kPassword),
              remote::InstallOutcome::Installed);
    EXPECT_EQ(readFile(station("ZOLTLOC.DLL")), "local files");
    EXPECT_EQ(readFile(windows), c.expected ? "local files" : "");
    EXPECT_EQ(QDir(root.filePath(QStringLiteral("c/WINNT"))).exists(), c.windowsFolder) << "never made";
  }
}

class ExportTest : public RemoteRoundTrip {
 protected:
  void SetUp() override {
    RemoteRoundTrip::SetUp();
    // The three station tables that make up an examinee's export.
    writeFile(station("STUDENT.DBF"), "student records");
    writeFile(station("SCORES.DBF"), "score records");
    writeFile(station("PLACE.DBF"), "placement records");
  }
  remote::ExamineeExport exporter() const {
    // The station is given as drive text, which the host mapping resolves inside the temporary
    // root.
    return remote::ExamineeExport(QStringLiteral("C:\\ZOLTCPT\\"), kPassword, server->settings());
  }
  remote::ExportChoices toServer() const {
    remote::ExportChoices choices;
    choices.collegeFolder = kCollege;
    return choices;
  }
};

// buildArchive names the archive DAT00001.zip in REMOTE\DATA and returns it as drive text. A
// successful upload moves it to REMOTE\BACKUP with the same bytes as sent.
TEST_F(ExportTest, ArchiveGoesToTheServerAndMovesToTheBackupFolder) {
  remote::ExamineeExport exportStep = exporter();
  const QString archive = exportStep.buildArchive();
  ASSERT_EQ(archive, "C:\\ZOLTCPT\\REMOTE\\DATA\\DAT00001.zip") << "the drive text";
  ASSERT_TRUE(QFile::exists(station("REMOTE/DATA/DAT00001.zip")));
  ASSERT_TRUE(exportStep.completeAndSend(archive, toServer()));
  const QString sent = serverData() + "/DAT00001.zip";
  EXPECT_EQ(unzipped(sent, "STUDENT.DBF"), "student records");
  EXPECT_EQ(unzipped(sent, "PLACE.DBF"), "placement records");
  EXPECT_FALSE(QFile::exists(station("REMOTE/DATA/DAT00001.zip")));
  EXPECT_EQ(readFile(station("REMOTE/BACKUP/DAT00001.zip")), readFile(sent));

  // The next examinee's archive takes the next name in the backup folder.
  const QString second = exportStep.buildArchive();
  ASSERT_TRUE(exportStep.completeAndSend(second, toServer()));
  EXPECT_TRUE(QFile::exists(station("REMOTE/BACKUP/DAT00002.zip")));
  EXPECT_TRUE(QFile::exists(serverData() + "/DAT00002.zip"));
}

// With the server stopped, completeAndSend returns false after a single retry prompt. The archive
// stays in REMOTE\DATA, readable, and nothing reaches the backup folder.
TEST_F(ExportTest, ServerDownLeavesTheArchiveWaiting) {
  server->stop();
  person.answerNext(MessageAnswer::Cancel);  // after ten failed tries: give up
  remote::ExamineeExport exportStep = exporter();
  const QString archive = exportStep.buildArchive();
  EXPECT_FALSE(exportStep.completeAndSend(archive, toServer()));
  EXPECT_EQ(unzipped(station("REMOTE/DATA/DAT00001.zip"), "PLACE.DBF"), "placement records");
  EXPECT_TRUE(QDir(station("REMOTE/BACKUP")).isEmpty());
  ASSERT_EQ(person.shown().size(), 1);
  EXPECT_EQ(person.shown().first().request.text,
            "An error occurred while uploading file: C:\\ZOLTCPT\\REMOTE\\DATA\\DAT00001.zip\r\n"
            "Do you want to try uploading the file again.");
}

TEST_F(ExportTest, FloppyGetsACopyAndWithoutADiscTheArchiveWaits) {
  remote::ExamineeExport exportStep = exporter();
  remote::ExportChoices floppy;
  floppy.destination = remote::DataDestination::Floppy;

  // No disc: the floppy's folder is missing.
  const QString first = exportStep.buildArchive();
  EXPECT_FALSE(exportStep.completeAndSend(first, floppy));
  EXPECT_TRUE(QFile::exists(station("REMOTE/DATA/DAT00001.zip")));
  ASSERT_EQ(person.shown().size(), 1);
  EXPECT_TRUE(person.shown().first().request.text.startsWith(
      "Unable to copy file to floppy: C:\\ZOLTCPT\\REMOTE\\DATA\\DAT00001.zip ... Saving data aborted."))
      << person.shown().first().request.text.toStdString();

  // Creating the folder stands for inserting a disc.
  QDir(root.path()).mkpath(QStringLiteral("floppy"));
  const QString second = exportStep.buildArchive();
  ASSERT_TRUE(exportStep.completeAndSend(second, floppy));
  // The floppy and the backup folder each hold a DAT00001.zip, no DAT00002 waits in the station,
  // and the first archive is still waiting.
  EXPECT_EQ(unzipped(root.filePath(QStringLiteral("floppy/REMOTE/DATA/DAT00001.zip")), "STUDENT.DBF"), "student records");
  EXPECT_FALSE(QFile::exists(station("REMOTE/DATA/DAT00002.zip")));
  EXPECT_TRUE(QFile::exists(station("REMOTE/BACKUP/DAT00001.zip")));
  EXPECT_TRUE(QFile::exists(station("REMOTE/DATA/DAT00001.zip")));  // the first still waits
}

// The Waiting destination counts as success but keeps the archive in REMOTE\DATA, and nothing
// reaches the server.
TEST_F(ExportTest, WaitingChoiceKeepsTheCompletedArchive) {
  remote::ExamineeExport exportStep = exporter();
  remote::ExportChoices waiting;
  waiting.destination = remote::DataDestination::Waiting;
  const QString archive = exportStep.buildArchive();
  ASSERT_TRUE(exportStep.completeAndSend(archive, waiting));
  EXPECT_EQ(unzipped(station("REMOTE/DATA/DAT00001.zip"), "PLACE.DBF"), "placement records");
  EXPECT_TRUE(QDir(serverData()).isEmpty());
}

}  // namespace
