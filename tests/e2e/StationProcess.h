#pragma once
// The environment of a station program the tests start as a process of its
// own: the host settings of the fixture's college and nothing of the user's
// own host settings, runtime folder or display.

#include <QDir>
#include <QProcessEnvironment>

#include "platform/HostConfig.h"

namespace e2e {

// root: the fixture's temporary folder (configuration, data and runtime
// folders go below it). The display is left to the caller.
inline QProcessEnvironment StationProcessEnvironment(const QDir& root, const platform::HostConfig::Values& hostSettings) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& key : environment.keys())
    if (key.startsWith(QStringLiteral("QEX_"))) environment.remove(key);
  for (const auto& [key, value] : hostSettings.asKeyValueRange()) environment.insert(key, value);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.path());
  return environment;
}

}  // namespace e2e
