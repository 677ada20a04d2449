#pragma once
// Drive C: (and any other letter asked for) mapped to fresh temporary host
// folders for the life of a test, with the host settings given.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "platform/HostConfig.h"

namespace core::testing {

class TemporaryDrives {
 public:
  explicit TemporaryDrives(platform::HostConfig::Values values = {}) {
    values.insert(QStringLiteral("QEX_DRIVE_C"), m_root.filePath(QStringLiteral("c")));
    QDir(m_root.path()).mkpath(QStringLiteral("c"));
    m_config = std::make_unique<platform::HostConfig>(values, m_root.filePath(QStringLiteral("drives")));
    m_scope = std::make_unique<platform::ScopedHostConfig>(*m_config);
  }

  const platform::HostConfig& config() const { return *m_config; }

  // The host path of a path below C:\, written with "/".
  QString onC(const QString& relative) const { return m_root.filePath(QStringLiteral("c/") + relative); }

  void makeFolder(const QString& relative) const { QDir().mkpath(onC(relative)); }

  void writeFile(const QString& relative, const QByteArray& bytes) const {
    QFile file(onC(relative));
    QDir().mkpath(QFileInfo(file).absolutePath());
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
  }

  QByteArray readFile(const QString& relative) const {
    QFile file(onC(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private:
  QTemporaryDir m_root;
  std::unique_ptr<platform::HostConfig> m_config;
  std::unique_ptr<platform::ScopedHostConfig> m_scope;
};

}  // namespace core::testing
