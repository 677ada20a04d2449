/*
 * Gives report tests a station of the demo college with its session tables emptied and one STUDENT
 * record for the examinee. Helpers append test, score and placement lines for that examinee and
 * write integer report settings into an ini file in the work folder. SetUp must run before any
 * helper, because it fills state and prepares the station tables that every helper opens by name.
 * Each helper opens its table anew and closes it when the returned pointer is destroyed. The clock
 * stays fixed at 10:00 on kToday for each test's lifetime.
 */
#pragma once
// A station on the demo college with its session tables emptied, for the
// reports to read: helpers that append the examinee's STUDENT record, test and
// score lines to ASSE_PRN and placements to PLAC_PRN, and write report
// settings, on the test clock's day.

#include <gtest/gtest.h>

#include <map>

#include "core/OpenTableWithRetry.h"
#include "core/StationTables.h"
#include "democollege/DemoCollegeFixture.h"
#include "platform/DrivePath.h"
#include "platform/ProfileFile.h"
#include "platform/TestClock.h"
#include "xbase/table.h"

namespace reports::testing {

using democollege::testing::kToday;
using Fields = std::map<std::string, xbase::Value>;

// The records carry the dashed id, while state.ExamineeSSN holds the same digits without dashes.
inline const char* const kId = "123-45-6789";

inline xbase::Date day(const QDate& d) { return xbase::Date::fromYmd(d.year(), d.month(), d.day()); }

class PrintTablesFixture : public democollege::testing::DemoCollegeFixture {
 protected:
  void SetUp() override {
    state = stationState();
    state.ExamineeSSN = QStringLiteral("123456789");
    state.TestDate = kToday;
    state.TestingPeriod = 2;
    state.DisplayCptOptions = true;
    core::PrepareStationTables(state.DataDir, state.StationDir);
    // Each session table is opened in exclusive share mode for zap, and the temporary pointer
    // closes it again at the end of the statement.
    for (const QString& name : core::SessionTableNames()) open(name, true)->zap();
    append("STUDENT", {{"SSN", std::string(kId)}, {"LNAME", std::string("RIVERA")}, {"FNAME", std::string("ANA")},
                       {"MNAME", std::string("L")}, {"SPECIAL1", std::string("1")}});
  }

  // Writes every key as an integer into the given section; keys not passed keep whatever the file
  // already has.
  void settings(const char* file, const char* section, const std::map<QString, int>& values) {
    platform::ProfileFile ini(platform::hostPath(state.WorkDir + QLatin1String(file)));
    for (const auto& [key, value] : values) ini.writeInteger(QLatin1String(section), key, value);
  }

  std::unique_ptr<xbase::Table> open(const QString& name, bool exclusive = false) {
    xbase::OpenOptions options;
    if (exclusive) options.share = xbase::ShareMode::Exclusive;
    core::TableComponent component(state.StationDir, name);
    return xbase::Table::open(platform::hostPath(component.fileText()).toStdString(), options);
  }

  // Opens the table shared, appends a record, sets each field and posts it. The table closes when
  // the pointer goes out of scope.
  void append(const QString& name, const Fields& fields) {
    auto table = open(name);
    table->append();
    for (const auto& [field, value] : fields) table->setValue(field, value);
    table->post();
  }

  // ACCURACY is correct * 100 / attempt, and 0 when nothing was attempted; for example, 30 of 40
  // gives 75. The default ORDER of 10 sorts these lines ahead of scores (20) and placements (60).
  void test(const char* code, const char* name, double correct, double attempt, double items, double order = 10,
            const char* retest = "") {
    append("ASSE_PRN", {{"SSN", std::string(kId)}, {"CODE", std::string(code)}, {"TEST", std::string(name)},
                        {"FORM", std::string("A")}, {"DATE", day(kToday)}, {"CORRECT", correct}, {"ATTEMPT", attempt},
                        {"NO_ITEMS", items}, {"ACCURACY", attempt > 0 ? correct * 100 / attempt : 0.0}, {"ORDER", order},
                        {"RETEST", std::string(retest)}});
  }
  void score(const char* code, const char* name, double value, const char* form, double rank = 0) {
    append("ASSE_PRN", {{"SSN", std::string(kId)}, {"CODE", std::string(code)}, {"TEST", std::string(name)},
                        {"FORM", std::string(form)}, {"DATE", day(kToday)}, {"SCORE", value}, {"CPT_RANK", rank},
                        {"ORDER", 20.0}});
  }
  void placement(const char* code, const char* subject, const char* text, const char* comment) {
    append("PLAC_PRN", {{"SSN", std::string(kId)}, {"CODE", std::string(code)}, {"DATE", day(kToday)},
                        {"SUBJECTNA", std::string(subject)}, {"PLACEMENT", std::string(text)},
                        {"COMMENT", std::string(comment)}, {"ORDER", 60.0}});
  }

  core::SessionState state;
  platform::TestClock clock{QDateTime(kToday, QTime(10, 0))};
  // Members are built in declaration order, so clock exists before scopedClock installs it.
  platform::ScopedClock scopedClock{clock};
};

}  // namespace reports::testing
