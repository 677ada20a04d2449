#pragma once
// Host folders for drives C: and D: (and optionally the floppy A:) in a
// temporary folder, made current for the lifetime of the fixture.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/HostConfig.h"

namespace platform::testing {

class TempDrives {
 public:
  explicit TempDrives(HostConfig::Values extra = {}) {
    QDir(m_dir.path()).mkpath(QStringLiteral("c"));
    QDir(m_dir.path()).mkpath(QStringLiteral("d"));
    HostConfig::Values values{{QStringLiteral("QEX_DRIVE_C"), folder(u'c')},
                              {QStringLiteral("QEX_DRIVE_D"), folder(u'd')},
                              {QStringLiteral("QEX_DRIVE_A"), folder(u'a')}};
    values.insert(extra);
    m_config = std::make_unique<HostConfig>(values, m_dir.path() + QStringLiteral("/defaults"));
    m_scope = std::make_unique<ScopedHostConfig>(*m_config);
  }

  const HostConfig& config() const { return *m_config; }

  // Host folder of a drive letter (lower case) in this fixture.
  QString folder(char16_t letter) const { return m_dir.path() + u'/' + QChar(letter); }

  // Creates a file (and its folders) below a drive's host folder.
  QString makeFile(char16_t letter, const QString& relative, const QByteArray& contents = "x") const {
    const QString path = folder(letter) + u'/' + relative;
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(contents);
    return path;
  }

  void insertFloppy() const { QDir().mkpath(folder(u'a')); }

 private:
  QTemporaryDir m_dir;
  std::unique_ptr<HostConfig> m_config;
  std::unique_ptr<ScopedHostConfig> m_scope;
};

}  // namespace platform::testing
