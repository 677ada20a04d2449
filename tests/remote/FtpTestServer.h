#pragma once
// A real FTP server for the tests: Debian's pyftpdlib on the loopback
// interface, on a free port it picks and reports, with one user and write
// access to a temporary folder; given a certificate, it speaks explicit FTPS
// only (AUTH TLS required on the control and the data connections).

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "remote/FtpServer.h"

namespace remotetest {

struct TestCertificate {
  QString certFile, keyFile;  // PEM; empty when openssl failed
};

// A self-signed certificate, made by openssl in folder under the file names
// name.pem and name.key, for the subject alternative names given
// ("IP:127.0.0.1", "DNS:elsewhere.example").
inline TestCertificate MakeTestCertificate(const QString& folder, const QString& name, const QString& altNames) {
  const TestCertificate made{QDir(folder).filePath(name + QStringLiteral(".pem")),
                             QDir(folder).filePath(name + QStringLiteral(".key"))};
  QProcess openssl;
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=") + name, QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + altNames,
                 QStringLiteral("-keyout"), made.keyFile, QStringLiteral("-out"), made.certFile});
  if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) return {};
  return made;
}

class FtpTestServer {
 public:
  static constexpr const char* kUser = "station";
  static constexpr const char* kPassword = "s3cret-pass";

  // Starts serving root (a host folder), over explicit FTPS with the
  // certificate when one is given. started() tells whether it came up.
  explicit FtpTestServer(const QString& root, const TestCertificate& tls = {}) : m_root(root), m_tls(tls) { start(); }
  ~FtpTestServer() { stop(); }

  bool started() const { return m_port > 0; }
  int port() const { return m_port; }
  QString root() const { return m_root; }

  // As a crash would: the connections drop at once.
  void kill() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.kill();
    m_process.waitForFinished(5000);
  }
  void stop() { kill(); }
  // Serves again, on the same port when it is still free.
  bool restart() {
    stop();
    start(m_port);
    return started();
  }

  remote::FtpServer settings(const QString& baseFolder = QStringLiteral("/remotetesting/")) const {
    remote::FtpServer server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = m_port;
    server.user = QString::fromLatin1(kUser);
    server.password = QString::fromLatin1(kPassword);
    server.baseFolder = baseFolder;
    // The server answers a refused login only after a pause of its own (3 s).
    server.connectTimeoutMs = 10000;
    server.stallSeconds = 5;
    server.explicitTls = !m_tls.certFile.isEmpty();
    server.caFile = m_tls.certFile;
    return server;
  }

 private:
  void start(int port = 0) {
    m_port = 0;
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    if (m_tls.certFile.isEmpty())
      m_process.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                       QStringLiteral("-p"), QString::number(port), QStringLiteral("-w"), QStringLiteral("-d"), m_root,
                       QStringLiteral("-u"), QString::fromLatin1(kUser), QStringLiteral("-P"), QString::fromLatin1(kPassword)});
    else
      m_process.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-c"), QString::fromLatin1(kTlsServer), QString::number(port), m_root,
                       QString::fromLatin1(kUser), QString::fromLatin1(kPassword), m_tls.certFile, m_tls.keyFile});
    if (!m_process.waitForStarted(5000)) return;
    static const QRegularExpression listening(QStringLiteral(R"(starting FTP server on 127\.0\.0\.1:(\d+))"));
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 && m_process.state() == QProcess::Running) {
      m_process.waitForReadyRead(200);
      output += m_process.readAll();
      if (const QRegularExpressionMatch match = listening.match(QString::fromLatin1(output)); match.hasMatch()) {
        m_port = match.captured(1).toInt();
        return;
      }
    }
  }

  // pyftpdlib's TLS handler (python3-openssl); it announces its port as the
  // plain server's log line does. Debian's pyftpdlib 1.5.7 resets a data
  // connection whose TLS handshake comes before the transfer command, as
  // curl's does; its later releases keep such a channel readable, as here.
  static constexpr const char* kTlsServer =
      "import sys\n"
      "from pyftpdlib.authorizers import DummyAuthorizer\n"
      "from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler\n"
      "from pyftpdlib.servers import FTPServer\n"
      "port, root, user, password, cert, key = sys.argv[1:7]\n"
      "users = DummyAuthorizer()\n"
      "users.add_user(user, password, root, perm='elradfmwMT')\n"
      "class DataChannel(TLS_DTPHandler):\n"
      "    def readable(self):\n"
      "        return self._ssl_accepting or super().readable()\n"
      "TLS_FTPHandler.dtp_handler = DataChannel\n"
      "TLS_FTPHandler.authorizer = users\n"
      "TLS_FTPHandler.certfile = cert\n"
      "TLS_FTPHandler.keyfile = key\n"
      "TLS_FTPHandler.tls_control_required = True\n"
      "TLS_FTPHandler.tls_data_required = True\n"
      "server = FTPServer(('127.0.0.1', int(port)), TLS_FTPHandler)\n"
      "print('starting FTP server on 127.0.0.1:%d' % server.address[1], flush=True)\n"
      "server.serve_forever()\n";

  QString m_root;
  TestCertificate m_tls;
  QProcess m_process;
  int m_port = 0;
};

}  // namespace remotetest
