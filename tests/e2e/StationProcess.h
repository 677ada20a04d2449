#pragma once
// The set-up of a station program the tests start as a process of its own:
// the host settings of the fixture's college in the host.conf of its own
// configuration folder, and nothing of the user's own host settings, runtime
// folder or display.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <functional>
#include <stdexcept>

#include "platform/HostConfig.h"

namespace e2e {

// root: the fixture's temporary folder (configuration, data and runtime
// folders go below it). The station reads its host settings only from
// host.conf, so they are written there, followed by extraHostConf (lines as
// they stand, e.g. a damaged one). The display is left to the caller.
inline QProcessEnvironment StationProcessEnvironment(const QDir& root, const platform::HostConfig::Values& hostSettings,
                                                     const QString& extraHostConf = QString()) {
  QString text;
  for (const auto& [key, value] : hostSettings.asKeyValueRange()) text += key + QLatin1Char('=') + value + QLatin1Char('\n');
  text += extraHostConf;
  root.mkpath(QStringLiteral("config/qex"));
  QFile file(root.filePath(QStringLiteral("config/qex/host.conf")));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 || !file.flush())
    throw std::runtime_error("cannot write " + file.fileName().toStdString());

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.path());
  return environment;
}

// The robot's program (the station with the robot in it) in a process of its
// own on the fixture's college, drawing off screen, so that a test can kill it:
// the script is written to <name>.robot in root and the program started with
// the station's parameters. Returns the path of the robot's log.
inline QString StartRobotProcess(QProcess& station, const QDir& root, const platform::HostConfig::Values& hostSettings,
                                 const QString& script, const QString& name, const QStringList& stationParameters) {
  const QString scriptFile = root.filePath(name + QStringLiteral(".robot"));
  const QString logFile = root.filePath(name + QStringLiteral(".log"));
  QFile file(scriptFile);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script.toUtf8()) < 0) {
    ADD_FAILURE() << "cannot write " << scriptFile.toStdString();
    return logFile;
  }
  file.close();
  QProcessEnvironment environment = StationProcessEnvironment(root, hostSettings);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  station.setProcessEnvironment(environment);
  station.start(QStringLiteral(QEX_BINARY_DIR "/bin/qex-robot"),
                QStringList{QStringLiteral("--script"), scriptFile, QStringLiteral("--log"), logFile, QStringLiteral("--")} +
                    stationParameters);
  if (!station.waitForStarted(30000)) ADD_FAILURE() << "qex-robot did not start: " << station.errorString().toStdString();
  return logFile;
}

inline QString ReadRobotLog(const QString& logFile) {
  QFile file(logFile);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Polls while the station runs (two minutes at most) until the moment comes,
// then kills it as a power cut would. False: the moment never came.
inline bool KillStationWhen(QProcess& station, const std::function<bool()>& moment) {
  bool reached = false;
  for (int waited = 0; waited < 120000 && station.state() == QProcess::Running; waited += 10) {
    if ((reached = moment())) break;
    QThread::msleep(10);
  }
  if (!reached) return false;
  ::kill(static_cast<pid_t>(station.processId()), SIGKILL);
  station.waitForFinished(30000);
  return true;
}

}  // namespace e2e
