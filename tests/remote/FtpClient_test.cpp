// The FTP client against a real server (pyftpdlib on the loopback interface):
// listing, downloads that resume, uploads confirmed by size under a free
// name, and each way a connection fails.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <functional>

#include "remote/FtpClient.h"
#include "remote/FtpTestServer.h"

namespace {

using remote::FtpClient;
using remote::FtpFailure;
using remotetest::FtpTestServer;

// Parent folders are made first, so a test can write straight into a server folder that SetUp did
// not create. A failed open ends the helper through ASSERT_TRUE and marks the test failed.
void writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// An unreadable or missing file reads as an empty array, so the comparison with the expected bytes
// fails instead of the test stopping.
QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A port nobody listens on: taken, then given back.
int closedPort() {
  // Listening without a port lets the system choose a free one on localhost; once the probe
  // closes, a connection to that port is refused.
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const int port = probe.serverPort();
  probe.close();
  return port;
}

class FtpClientTest : public ::testing::Test {
 protected:
  // The folders are made before the server starts, so the first listing already sees both
  // colleges. A failed ASSERT here skips the test body.
  void SetUp() override {
    ASSERT_TRUE(root.isValid() && local.isValid());
    QDir(root.path()).mkpath(QStringLiteral("remotetesting/Cedar Valley 1234/DATA"));
    QDir(root.path()).mkpath(QStringLiteral("remotetesting/Cedar Valley 1234/SETUP"));
    QDir(root.path()).mkpath(QStringLiteral("remotetesting/River 5678"));
    server = std::make_unique<FtpTestServer>(root.path());
    ASSERT_TRUE(server->started()) << "pyftpdlib did not start";
  }
  // Maps a path under the server's /remotetesting/ onto the host folder it serves, so tests read
  // and write the server's side directly on disk.
  QString serverFile(const QString& relative) const { return root.filePath(QStringLiteral("remotetesting/") + relative); }
  QString localFile(const char* name) const { return local.filePath(QString::fromLatin1(name)); }

  // Declared before server, so members are destroyed in reverse order: the server's destructor
  // stops the process before the temporary folders are removed.
  QTemporaryDir root;
  QTemporaryDir local;
  std::unique_ptr<FtpTestServer> server;
};

TEST_F(FtpClientTest, ConnectsAndListsTheCollegeFolders) {
  FtpClient client(server->settings());
  ASSERT_TRUE(client.connect().ok());
  EXPECT_TRUE(client.connected());
  const remote::FtpListing listing = client.listFolders(QStringLiteral("/remotetesting/"));
  ASSERT_TRUE(listing.status.ok()) << listing.status.message.toStdString();
  // Only folders are returned, in this order, and the client stays connected after listing.
  EXPECT_EQ(listing.names, QStringList({"Cedar Valley 1234", "River 5678"}));
}

// Settings changed from a working server's, and how the connection then fails.
struct RefusedConnection {
  // Label printed with every failed expectation, so a failure names its case.
  const char* what;
  // Applied to a copy of the working settings; each case changes a single field.
  std::function<void(remote::FtpServer&)> change;
  FtpFailure failure;
};

// Each case starts from a fresh copy of the working settings, so the changes of earlier cases
// never accumulate.
void expectEachRefused(const remote::FtpServer& working, std::initializer_list<RefusedConnection> cases) {
  for (const RefusedConnection& c : cases) {
    remote::FtpServer settings = working;
    c.change(settings);
    FtpClient client(settings);
    const remote::FtpStatus status = client.connect();
    EXPECT_EQ(status.failure, c.failure) << c.what << ": " << status.message.toStdString();
    EXPECT_FALSE(client.connected()) << c.what;
    // For the wrong-password case this checks the changed password, "nope", the one the client
    // actually sent.
    EXPECT_FALSE(status.message.contains(settings.password)) << c.what;
  }
}

TEST_F(FtpClientTest, EachFailureOfTheConnectionHasItsKind) {
  // A missing base folder is reported as NotFound rather than Login, so connect goes on to check
  // the base folder after a successful login.
  expectEachRefused(server->settings(), {
      {"wrong password", [](remote::FtpServer& s) { s.password = QStringLiteral("nope"); }, FtpFailure::Login},
      {"unknown user", [](remote::FtpServer& s) { s.user = QStringLiteral("nobody"); }, FtpFailure::Login},
      {"nobody listening", [](remote::FtpServer& s) { s.port = closedPort(); }, FtpFailure::Connect},
      {"no base folder", [](remote::FtpServer& s) { s.baseFolder = QStringLiteral("/missing/"); }, FtpFailure::NotFound},
      // The server offers no TLS: a station told to use it must not fall back to plain FTP.
      {"TLS asked, plain server", [](remote::FtpServer& s) { s.explicitTls = true; }, FtpFailure::Tls},
  });
}

// The server already holds DAT00001.zip, so the client must pick the first free number, 2. It must
// leave the existing archive's bytes alone and remove its ".part" name once the upload completes.
TEST_F(FtpClientTest, UploadIsConfirmedBySizeAndNeverOverwritesAnotherStationsArchive) {
  writeFile(localFile("DAT00001.zip"), QByteArray(300000, 'a'));
  writeFile(serverFile("Cedar Valley 1234/DATA/DAT00001.zip"), "another station's archive");
  FtpClient client(server->settings());
  qint64 lastDone = 0;
  const remote::FtpUpload upload = client.upload(localFile("DAT00001.zip"), "/remotetesting/Cedar Valley 1234/DATA/",
                                                 [&lastDone](qint64 done, qint64) {
                                                   lastDone = done;
                                                   return true;
                                                 });
  ASSERT_TRUE(upload.status.ok()) << upload.status.message.toStdString();
  EXPECT_EQ(upload.storedName, "DAT00002.zip");
  EXPECT_EQ(readFile(serverFile("Cedar Valley 1234/DATA/DAT00002.zip")), QByteArray(300000, 'a'));
  EXPECT_EQ(readFile(serverFile("Cedar Valley 1234/DATA/DAT00001.zip")), "another station's archive");
  EXPECT_FALSE(QFile::exists(serverFile("Cedar Valley 1234/DATA/DAT00002.zip.part")));
  EXPECT_EQ(lastDone, 300000);
}

TEST_F(FtpClientTest, UploadIntoAMissingFolderFails) {
  writeFile(localFile("DAT00001.zip"), "x");
  FtpClient client(server->settings());
  // SetUp made "River 5678" without a DATA folder, so the target folder is missing on the server.
  EXPECT_EQ(client.upload(localFile("DAT00001.zip"), "/remotetesting/River 5678/DATA/").status.failure,
            FtpFailure::NotFound);
}

TEST_F(FtpClientTest, UploadCutOffByTheServerDyingLeavesNoArchiveUnderItsName) {
  // 8 MiB keeps the transfer running after the first progress report, so the server dies
  // mid-upload.
  writeFile(localFile("DAT00001.zip"), QByteArray(8 * 1024 * 1024, 'z'));
  FtpClient client(server->settings());
  const remote::FtpUpload upload = client.upload(localFile("DAT00001.zip"), "/remotetesting/Cedar Valley 1234/DATA/",
                                                 [this](qint64 done, qint64) {
                                                   // Later calls to kill return at once because the
                                                   // process is no longer running.
                                                   if (done > 0) server->kill();
                                                   return true;
                                                 });
  EXPECT_FALSE(upload.status.ok());
  // Any of these three kinds is accepted, because the point at which the cut is noticed varies
  // between runs.
  EXPECT_TRUE(upload.status.failure == FtpFailure::Transfer || upload.status.failure == FtpFailure::Incomplete ||
              upload.status.failure == FtpFailure::Connect)
      << upload.status.message.toStdString();
  // Only the temporary name may exist after the cut; the final name must never appear for a
  // partial archive.
  EXPECT_FALSE(QFile::exists(serverFile("Cedar Valley 1234/DATA/DAT00001.zip")));
  EXPECT_TRUE(QFile::exists(localFile("DAT00001.zip")));
}

TEST_F(FtpClientTest, DownloadCutOffResumesWhereItStopped) {
  QByteArray content;
  // The repeating byte pattern makes a resume at the wrong offset show up in the comparison below.
  for (int i = 0; i < 400000; ++i) content.append(static_cast<char>(i * 7 % 251));
  writeFile(serverFile("Cedar Valley 1234/SETUP/ZOLTMAIN.ZIP"), content);
  FtpClient client(server->settings());
  const QString remotePath = QStringLiteral("/remotetesting/Cedar Valley 1234/SETUP/ZOLTMAIN.ZIP");
  // The first try stops part way, as a dropped line would.
  const remote::FtpStatus first =
      client.download(remotePath, localFile("ZOLTMAIN.ZIP"), [](qint64 done, qint64) { return done < 100000; });
  EXPECT_EQ(first.failure, FtpFailure::Aborted);
  EXPECT_FALSE(QFile::exists(localFile("ZOLTMAIN.ZIP")));
  // The bytes kept in ".part" decide where the second try starts.
  const qint64 partial = QFileInfo(localFile("ZOLTMAIN.ZIP.part")).size();
  EXPECT_GT(partial, 0);
  qint64 fetchedAgain = 0;
  const remote::FtpStatus second = client.download(remotePath, localFile("ZOLTMAIN.ZIP"), [&](qint64 done, qint64) {
    fetchedAgain = done;
    return true;
  });
  ASSERT_TRUE(second.ok()) << second.message.toStdString();
  EXPECT_EQ(readFile(localFile("ZOLTMAIN.ZIP")), content);
  // If 131072 bytes were kept, the second try reports 400000 - 131072 = 268928 bytes, not the
  // whole file.
  EXPECT_EQ(fetchedAgain, content.size() - partial);  // only the rest came again
  EXPECT_FALSE(QFile::exists(localFile("ZOLTMAIN.ZIP.part")));
}

TEST_F(FtpClientTest, MissingFileAndStoppedServer) {
  FtpClient client(server->settings());
  // A missing remote file is NotFound, and no empty ".part" is left behind.
  EXPECT_EQ(client.download("/remotetesting/Cedar Valley 1234/SETUP/NONE.ZIP", localFile("NONE.ZIP")).failure,
            FtpFailure::NotFound);
  EXPECT_FALSE(QFile::exists(localFile("NONE.ZIP.part")));
  server->stop();
  client.disconnect();
  // With the server stopped, a new connection is refused at the TCP level, so the failure is
  // Connect.
  EXPECT_EQ(client.connect().failure, FtpFailure::Connect);
}

// Explicit FTPS against a server that takes nothing else: the same listing,
// upload and download work over TLS when the station trusts the server's
// certificate, and nothing connects when it does not.
class FtpsClientTest : public FtpClientTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid() && local.isValid() && certificates.isValid());
    QDir(root.path()).mkpath(QStringLiteral("remotetesting/Cedar Valley 1234/DATA"));
    QDir(root.path()).mkpath(QStringLiteral("remotetesting/Cedar Valley 1234/SETUP"));
    trusted = remotetest::MakeTestCertificate(certificates.path(), QStringLiteral("server"), QStringLiteral("IP:127.0.0.1"));
    ASSERT_FALSE(trusted.certFile.isEmpty()) << "openssl made no certificate";
    server = std::make_unique<FtpTestServer>(root.path(), trusted);
    ASSERT_TRUE(server->started()) << "pyftpdlib did not start with TLS";
  }
  QTemporaryDir certificates;
  // Both the certificate and the key live in the certificates folder, which must outlive the
  // server that reads them.
  remotetest::TestCertificate trusted;
};

TEST_F(FtpsClientTest, ListsUploadsAndDownloadsOverTls) {
  const remote::FtpServer settings = server->settings();
  ASSERT_TRUE(settings.explicitTls);
  FtpClient client(settings);
  const remote::FtpStatus connected = client.connect();
  ASSERT_TRUE(connected.ok()) << connected.message.toStdString();
  const remote::FtpListing listing = client.listFolders(QStringLiteral("/remotetesting/"));
  ASSERT_TRUE(listing.status.ok()) << listing.status.message.toStdString();
  // Only "Cedar Valley 1234" exists in this fixture, unlike the plain server's two folders.
  EXPECT_EQ(listing.names, QStringList({"Cedar Valley 1234"}));

  QByteArray archive;
  // A different pattern from the resume test, with 200000 bytes, so data from both transfer
  // directions crosses TLS.
  for (int i = 0; i < 200000; ++i) archive.append(static_cast<char>(i * 13 % 253));
  writeFile(localFile("DAT00001.zip"), archive);
  const remote::FtpUpload upload = client.upload(localFile("DAT00001.zip"), "/remotetesting/Cedar Valley 1234/DATA/");
  ASSERT_TRUE(upload.status.ok()) << upload.status.message.toStdString();
  // No archive exists on the server yet, so the upload takes the first number, DAT00001.zip.
  EXPECT_EQ(readFile(serverFile("Cedar Valley 1234/DATA/DAT00001.zip")), archive);

  writeFile(serverFile("Cedar Valley 1234/SETUP/ZOLTMAIN.ZIP"), archive.left(70000));
  const remote::FtpStatus download =
      client.download("/remotetesting/Cedar Valley 1234/SETUP/ZOLTMAIN.ZIP", localFile("ZOLTMAIN.ZIP"));
  ASSERT_TRUE(download.ok()) << download.message.toStdString();
  EXPECT_EQ(readFile(localFile("ZOLTMAIN.ZIP")), archive.left(70000));
}

TEST_F(FtpsClientTest, NoConnectionWithoutTheServersCertificateTrustedForItsName) {
  const remotetest::TestCertificate stranger =
      remotetest::MakeTestCertificate(certificates.path(), QStringLiteral("stranger"), QStringLiteral("IP:127.0.0.1"));
  ASSERT_FALSE(stranger.certFile.isEmpty());
  // A self-signed certificate from another run of openssl and the system store alone both fail
  // verification. Plain FTP fails at login, because the server requires TLS before it accepts the
  // user.
  expectEachRefused(server->settings(), {
      {"another authority", [&stranger](remote::FtpServer& s) { s.caFile = stranger.certFile; }, FtpFailure::Tls},
      {"the system's authorities only", [](remote::FtpServer& s) { s.caFile.clear(); }, FtpFailure::Tls},
      // The server takes no plain FTP, so a station without TLS is turned away at its login.
      {"plain FTP", [](remote::FtpServer& s) { s.explicitTls = false; }, FtpFailure::Login},
  });
}

TEST_F(FtpsClientTest, ACertificateForAnotherNameIsRefused) {
  // The first server is stopped, through its destructor, before a second one is started with
  // another certificate.
  server.reset();
  const remotetest::TestCertificate elsewhere = remotetest::MakeTestCertificate(
      certificates.path(), QStringLiteral("elsewhere"), QStringLiteral("DNS:elsewhere.example"));
  ASSERT_FALSE(elsewhere.certFile.isEmpty());
  server = std::make_unique<FtpTestServer>(root.path(), elsewhere);
  ASSERT_TRUE(server->started());
  // Trust alone is not enough: the name in the certificate must also match the host, and
  // "elsewhere.example" does not match 127.0.0.1.
  FtpClient client(server->settings());  // trusts that very certificate, but it names another host
  const remote::FtpStatus status = client.connect();
  EXPECT_EQ(status.failure, FtpFailure::Tls) << status.message.toStdString();
}

}  // namespace
