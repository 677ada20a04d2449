#pragma once
// A fresh demo college for every test of the registration side: written once
// per test program into a template folder, then copied for each test into its
// own drive C:, with the clock on the demo's day and a session state of one
// examinee (ID 123456789, "Rivera, Ana M") at a station for many examinees.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "ScriptedInteraction.h"
#include "core/SessionContext.h"
#include "core/SessionState.h"
#include "democollege/DemoCollege.h"
#include "platform/DrivePath.h"
#include "platform/HostConfig.h"
#include "platform/TestClock.h"
#include "xbase/table.h"

namespace posting::testing {

inline const QDate kDemoDay{2026, 3, 10};
inline const QString kExamineeFolder = QStringLiteral("C:\\QEX\\ZOLTOPEN\\075BCD15\\");
inline const QString kPeriodMasters = QStringLiteral("C:\\QEX\\ZOLTDATA\\DATA002\\");
inline const QString kStation = QStringLiteral("C:\\ZOLTCPT\\");

using Fields = std::map<std::string, xbase::Value>;

inline xbase::Date day(int year, int month, int date) { return xbase::Date::fromYmd(year, month, date); }

class RegistrationFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    demo = std::make_unique<QTemporaryDir>();
    const QString c = demo->filePath(QStringLiteral("c"));
    QDir().mkpath(c);
    const platform::HostConfig config({{QStringLiteral("QEX_DRIVE_C"), c}}, demo->filePath(QStringLiteral("drives")));
    const platform::ScopedHostConfig scope(config);
    democollege::WriteDemoCollege(
        {c + QStringLiteral("/QEX"), kStation, c + QStringLiteral("/ZOLTCPT"), kDemoDay});
  }
  static void TearDownTestSuite() { demo.reset(); }

  void SetUp() override {
    const QString c = m_root.filePath(QStringLiteral("c"));
    std::filesystem::copy(demo->filePath(QStringLiteral("c")).toStdString(), c.toStdString(),
                          std::filesystem::copy_options::recursive);
    m_config = std::make_unique<platform::HostConfig>(platform::HostConfig::Values{{QStringLiteral("QEX_DRIVE_C"), c}},
                                                      m_root.filePath(QStringLiteral("drives")));
    m_scope = std::make_unique<platform::ScopedHostConfig>(*m_config);

    state.ExeDir = QStringLiteral("C:\\QEX\\");
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.StationDir = kStation;
    state.deriveFolders();
    state.MultiExamineeStation = true;
    state.TestDate = kDemoDay;
    state.TestingPeriod = 2;
    state.ExamineeSSN = QStringLiteral("123456789");
    state.ExamineeID = QStringLiteral("123456789");
    state.LastName = QStringLiteral("Rivera");
    state.FirstName = QStringLiteral("Ana");
    state.MiddleInitial = QStringLiteral("M");
    state.BirthDate = QStringLiteral("04/05/1990");
  }

  // The host path of a drive text.
  static std::string host(const QString& driveText) { return platform::hostPath(driveText).toStdString(); }
  static bool exists(const QString& driveText) { return QFileInfo::exists(platform::hostPath(driveText)); }

  // Appends one record to a table (its indexes kept up).
  static void append(const QString& driveText, const Fields& fields) {
    auto table = xbase::Table::open(host(driveText));
    table->append();
    for (const auto& [name, value] : fields) table->setValue(name, value);
    table->post();
  }

  // Every record of a table, each as its field texts (trimmed) by name.
  static std::vector<std::map<std::string, std::string>> records(const QString& driveText) {
    auto table = xbase::Table::open(host(driveText), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly});
    std::vector<std::map<std::string, std::string>> rows;
    for (bool more = table->first(); more; more = table->next()) {
      std::map<std::string, std::string> row;
      for (const xbase::FieldDef& field : table->fields()) row[field.name] = table->getTrimmed(field.name);
      rows.push_back(row);
    }
    return rows;
  }

  // A copy of a station table made from its template, holding one record.
  static void makeTable(const QString& templateFile, const QString& driveText, const Fields& fields) {
    QDir().mkpath(QFileInfo(platform::hostPath(driveText)).absolutePath());
    xbase::Table::open(host(templateFile), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly})
        ->copyStructureTo(host(driveText));
    append(driveText, fields);
  }

  static inline std::unique_ptr<QTemporaryDir> demo;

  QTemporaryDir m_root;
  std::unique_ptr<platform::HostConfig> m_config;
  std::unique_ptr<platform::ScopedHostConfig> m_scope;
  platform::TestClock clock{QDateTime(kDemoDay, QTime(9, 0))};
  platform::ScopedClock clockScope{clock};
  qex::testing::ScriptedInteraction boxes;
  core::SessionState state;
  core::SessionContext session{state, {}};
};

}  // namespace posting::testing
