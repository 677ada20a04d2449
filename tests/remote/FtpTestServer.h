#pragma once
// A real FTP server for the tests: Debian's pyftpdlib on the loopback
// interface, on a free port it picks and reports, with one user and write
// access to a temporary folder.

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "remote/FtpServer.h"

namespace remotetest {

class FtpTestServer {
 public:
  static constexpr const char* kUser = "station";
  static constexpr const char* kPassword = "s3cret-pass";

  // Starts serving root (a host folder). started() tells whether it came up.
  explicit FtpTestServer(const QString& root) : m_root(root) { start(); }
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
    return server;
  }

 private:
  void start(int port = 0) {
    m_port = 0;
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("-p"), QString::number(port), QStringLiteral("-w"), QStringLiteral("-d"), m_root,
                     QStringLiteral("-u"), QString::fromLatin1(kUser), QStringLiteral("-P"), QString::fromLatin1(kPassword)});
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

  QString m_root;
  QProcess m_process;
  int m_port = 0;
};

}  // namespace remotetest
