#pragma once
// A demo college per test suite for the sending side of the posting module,
// with a local station of many examinees on the demo's day (testing period
// 2), and small helpers to write session records and count what reached the
// period masters, the DATA000 backups and STUDLOOK. Tests of one suite share
// the college, so each uses examinee IDs of its own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <map>
#include <string>
#include <vector>

#include "core/SessionContext.h"
#include "core/SessionState.h"
#include "democollege/DemoCollegeFixture.h"
#include "platform/DrivePath.h"
#include "xbase/table.h"

namespace posting::testing {

using Fields = std::map<std::string, xbase::Value>;
using Row = std::map<std::string, std::string>;

inline const QString kData = QStringLiteral("C:\\QEX\\ZOLTDATA\\");
inline const QString kStation = QStringLiteral("C:\\ZOLTCPT\\");

inline xbase::Date day(int year, int month, int date) { return xbase::Date::fromYmd(year, month, date); }
inline xbase::Date demoDay() {
  const QDate today = democollege::testing::kToday;
  return day(today.year(), today.month(), today.day());
}

inline std::string host(const QString& driveText) { return platform::hostPath(driveText).toStdString(); }

inline QString masters(int period) { return kData + QStringLiteral("DATA%1\\").arg(period, 3, 10, QLatin1Char('0')); }

// Every record of a table whose field `field` holds `value` (trimmed), each as
// its field texts (trimmed) by name.
inline std::vector<Row> recordsWhere(const QString& driveText, const std::string& field, const std::string& value) {
  auto table = xbase::Table::open(host(driveText), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly});
  std::vector<Row> rows;
  for (bool more = table->first(); more; more = table->next()) {
    if (table->getTrimmed(field) != value) continue;
    Row row;
    for (const xbase::FieldDef& f : table->fields()) row[f.name] = table->getTrimmed(f.name);
    rows.push_back(row);
  }
  return rows;
}

inline std::vector<Row> recordsOf(const QString& driveText, const std::string& ssn) {
  return recordsWhere(driveText, "SSN", ssn);
}

// Appends one record to a table (its indexes kept up).
inline void appendRecord(const QString& driveText, const Fields& fields) {
  auto table = xbase::Table::open(host(driveText));
  table->append();
  for (const auto& [name, value] : fields) table->setValue(name, value);
  table->post();
}

// A new table with the structure of the template `name` in DataDir, holding
// the given records.
inline std::unique_ptr<xbase::Table> sessionTable(const QString& driveText, const QString& name,
                                                  const std::vector<Fields>& records) {
  QDir().mkpath(QFileInfo(platform::hostPath(driveText)).absolutePath());
  xbase::Table::open(host(kData + name + QStringLiteral(".DBF")), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly})
      ->copyStructureTo(host(driveText));
  for (const Fields& record : records) appendRecord(driveText, record);
  auto table = xbase::Table::open(host(driveText), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly});
  table->first();
  return table;
}

class SendingFixture : public democollege::testing::DemoCollegeFixture {
 protected:
  void SetUp() override {
    state.ExeDir = QStringLiteral("C:\\QEX\\");
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.StationDir = kStation;
    state.deriveFolders();
    state.MultiExamineeStation = true;
    state.TestDate = democollege::testing::kToday;
    state.TestingPeriod = 2;
  }

  core::SessionState state;
  core::SessionContext context{state, {}};
};

}  // namespace posting::testing
