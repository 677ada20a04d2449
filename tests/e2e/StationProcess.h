#pragma once
// The set-up of a station program the tests start as a process of its own:
// the host settings of the fixture's college in the host.conf of its own
// configuration folder, and nothing of the user's own host settings, runtime
// folder or display.

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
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

}  // namespace e2e
