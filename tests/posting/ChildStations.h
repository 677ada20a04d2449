#pragma once
// Stations as processes of their own for the tests that run several at once
// on one college: the test program starts itself again, running only the
// child test named, told by environment variables of the test's own which
// college to use (these variables reach only this test program).

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <map>
#include <memory>

#include "democollege/DemoCollege.h"
#include "platform/HostConfig.h"

namespace posting::testing {

// Drive C: in the root folder.
inline std::unique_ptr<platform::HostConfig> childHostConfig(const QString& root) {
  return std::make_unique<platform::HostConfig>(
      platform::HostConfig::Values{{QStringLiteral("QEX_DRIVE_C"), QDir(root).filePath(QStringLiteral("c"))}},
      QDir(root).filePath(QStringLiteral("drives")));
}

// The demo college on drive C: of the root folder, its station C:\ZOLTCPT\ not made.
inline void writeChildCollege(const QString& root, const QDate& day) {
  QDir().mkpath(QDir(root).filePath(QStringLiteral("c")));
  const auto config = childHostConfig(root);
  const platform::ScopedHostConfig scope(*config);
  democollege::WriteDemoCollege({QDir(root).filePath(QStringLiteral("c/QEX")), QStringLiteral("C:\\ZOLTCPT\\"), {}, day});
}

// This test program again, running only `childTest`, with the variables added
// to its environment; its output merged.
inline std::unique_ptr<QProcess> startChildStation(const QString& childTest, const std::map<QString, QString>& variables) {
  auto child = std::make_unique<QProcess>();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : variables) environment.insert(name, value);
  child->setProcessEnvironment(environment);
  child->setProcessChannelMode(QProcess::MergedChannels);
  child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + childTest});
  return child;
}

}  // namespace posting::testing
