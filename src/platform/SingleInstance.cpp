/*
 * Derives per-user lock and socket paths from the instance name, claims the name with an exclusive
 * non-blocking flock on the lock file, and serves a local socket where later instances write a
 * bring-to-front line. The lock descriptor stays open for the object's life, and the kernel
 * releases the lock when it is closed or the process ends. The server listens only once claim has
 * taken the lock, and acceptConnections turns each complete matching line into
 * bringToFrontRequested.
 */
#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QFileInfo>
#include <QtDebug>

namespace platform {

namespace {

constexpr char kBringToFront[] = "bring-to-front\n";

QString fileStem(const QString& name) {
  // Uid 1000 and name "QEX" give "qex-instance-1000-QEX"; the name "a b" gives "...-a_b".
  QString stem = QStringLiteral("qex-instance-%1-").arg(::getuid());
  for (QChar c : name) {
    // Only ASCII letters and digits pass, so non-ASCII letters become "_" as well.
    const bool plain = (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'-' || c == u'_';
    stem += plain ? c : QChar(u'_');
  }
  return stem;
}

// The user's runtime folder when the session has one, else the temporary
// folder (the user id in the file names keeps users apart there).
QString runtimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // A variable naming something that is not a folder falls back to the temporary folder too.
  return !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent) {
  const QString stem = runtimeFolder() + u'/' + fileStem(name);
  m_lockFilePath = stem + QStringLiteral(".lock");
  m_socketPath = stem + QStringLiteral(".socket");
  connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance() {
  if (m_lockFd < 0) return;
  m_server.close();
  ::close(m_lockFd);
}

bool SingleInstance::claim() {
  // A second claim by the same object answers true without opening the file again.
  if (m_lockFd >= 0) return true;
  // O_CLOEXEC keeps the descriptor, and with it the lock, from passing to programs this process
  // starts.
  const int fd = ::open(QFile::encodeName(m_lockFilePath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    qWarning("single instance: cannot open %s", qPrintable(m_lockFilePath));
    return true;  // no way to tell; running beats refusing to start
  }
  // LOCK_NB makes the call fail at once instead of waiting while another process holds the lock.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  m_lockFd = fd;
  // Whatever socket is there was left by an instance that no longer runs.
  QLocalServer::removeServer(m_socketPath);
  m_server.setSocketOptions(QLocalServer::UserAccessOption);
  // A failed listen still leaves the name claimed; only the bring-to-front messages are lost.
  if (!m_server.listen(m_socketPath)) {
    qWarning("single instance: cannot listen on %s: %s", qPrintable(m_socketPath),
             qPrintable(m_server.errorString()));
  }
  return true;
}

bool SingleInstance::notifyRunningInstance(int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(m_socketPath);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(kBringToFront);
  const bool written = socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  return written;
}

void SingleInstance::acceptConnections() {
  while (QLocalSocket* socket = m_server.nextPendingConnection()) {
    // Each socket is freed once the other end disconnects.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    const auto readMessages = [this, socket] {
      while (socket->canReadLine()) {
        // readLine keeps the newline, so only a line equal to the whole constant, newline
        // included, counts; other lines are dropped.
        if (socket->readLine() == kBringToFront) emit bringToFrontRequested();
      }
    };
    connect(socket, &QLocalSocket::readyRead, this, readMessages);
    // Lines that arrived before the readyRead connection are read here.
    readMessages();
  }
}

}  // namespace platform
