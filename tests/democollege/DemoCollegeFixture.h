#pragma once
// A demo college written once per test program into temporary drives: C: holds
// the program folder C:\QEX\ and the station folder C:\ZOLTCPT\, and the
// testing periods are laid around a fixed day.

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "core/SessionState.h"
#include "democollege/DemoCollege.h"
#include "platform/HostConfig.h"

namespace democollege::testing {

inline const QDate kToday{2026, 3, 10};

class DemoCollegeFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = std::make_unique<QTemporaryDir>();
    QDir(root->path()).mkpath(QStringLiteral("c"));
    config = std::make_unique<platform::HostConfig>(
        platform::HostConfig::Values{{QStringLiteral("QEX_DRIVE_C"), root->filePath(QStringLiteral("c"))}},
        root->filePath(QStringLiteral("drives")));
    scope = std::make_unique<platform::ScopedHostConfig>(*config);
    WriteDemoCollege({program(), QStringLiteral("C:\\ZOLTCPT\\"), station(), kToday});
  }
  static void TearDownTestSuite() {
    scope.reset();
    config.reset();
    root.reset();
  }

  // The station's folders on the demo college: program and work folder
  // C:\QEX\, station folder C:\ZOLTCPT\.
  static core::SessionState stationState() {
    core::SessionState state;
    state.ExeDir = QStringLiteral("C:\\QEX\\");
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.StationDir = QStringLiteral("C:\\ZOLTCPT\\");
    state.deriveFolders();
    return state;
  }

  static QString onC(const QString& relative) { return root->filePath(QStringLiteral("c/") + relative); }
  static QString program() { return onC(QStringLiteral("QEX")); }
  static QString station() { return onC(QStringLiteral("ZOLTCPT")); }
  static QString folder(const QString& relative) { return QDir(program()).filePath(relative); }

  static inline std::unique_ptr<QTemporaryDir> root;
  static inline std::unique_ptr<platform::HostConfig> config;
  static inline std::unique_ptr<platform::ScopedHostConfig> scope;
};

}  // namespace democollege::testing
