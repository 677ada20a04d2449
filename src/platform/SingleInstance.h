#pragma once
// One running station per user and name. The first instance holds an advisory
// lock on a file in the user's runtime folder (the kernel drops it when the
// process ends, however it ends, so a crashed instance never blocks a start)
// and listens on a local socket beside it; a later instance finds the lock
// taken and can send the first one a bring-to-front message.

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace platform {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // name: the instance name ("QEX" for the station); characters other than
  // letters, digits, "-" and "_" are replaced in the file names.
  explicit SingleInstance(const QString& name, QObject* parent = nullptr);
  ~SingleInstance() override;

  // true: this is the only instance; it now receives bring-to-front
  // messages. false: another running instance holds the name.
  bool claim();
  bool isClaimed() const { return m_lockFd >= 0; }

  // Asks the instance holding the name to come to the front; answers whether
  // the message was delivered.
  bool notifyRunningInstance(int timeoutMs = 3000);

  QString lockFilePath() const { return m_lockFilePath; }
  QString socketPath() const { return m_socketPath; }

 signals:
  void bringToFrontRequested();

 private:
  void acceptConnections();

  QString m_lockFilePath;
  QString m_socketPath;
  int m_lockFd = -1;
  QLocalServer m_server;
};

}  // namespace platform
