#pragma once
// The registration and questionnaire screens on the demo college with a
// fresh registration record (and, for the inventories, a fresh test record)
// in the station folder for every test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <functional>
#include <map>
#include <string>

#include "democollege/DemoCollegeFixture.h"
#include "platform/DrivePath.h"
#include "xbase/table.h"

namespace intake::testing {

inline void whenShown(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

// The modal window in front, as the type the test expects.
template <typename Form>
Form* front() {
  return qobject_cast<Form*>(QApplication::activeModalWidget());
}

class IntakeScreenFixture : public democollege::testing::DemoCollegeFixture {
 protected:
  void SetUp() override {
    state = stationState();
    state.TestDate = democollege::testing::kToday;
    state.TestingPeriod = 2;
    freshTable(QStringLiteral("ZOLTREGT.DBF"), QStringLiteral("ZOLTREGL.DBF"), {{"SSN", "123456789"}});
    QFile::remove(platform::hostPath(state.StationDir + QStringLiteral("TEMPTEST.DBF")));
  }

  static std::string host(const QString& driveText) { return platform::hostPath(driveText).toStdString(); }

  // A station table made from a template of DataDir, holding one record.
  void freshTable(const QString& templateFile, const QString& file, const std::map<std::string, std::string>& fields) {
    QFile::remove(platform::hostPath(state.StationDir + file));
    xbase::Table::open(host(state.DataDir + templateFile))->copyStructureTo(host(state.StationDir + file));
    auto table = xbase::Table::open(host(state.StationDir + file));
    table->append();
    for (const auto& [name, value] : fields) table->setString(name, value);
    table->post();
  }

  // The one record of a station table, each field trimmed.
  std::map<std::string, std::string> stored(const QString& file = QStringLiteral("ZOLTREGL.DBF")) const {
    auto table = xbase::Table::open(host(state.StationDir + file), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly});
    std::map<std::string, std::string> record;
    if (!table->first()) return record;
    for (const xbase::FieldDef& field : table->fields()) record[field.name] = table->getTrimmed(field.name);
    return record;
  }

  core::SessionState state;
};

}  // namespace intake::testing
