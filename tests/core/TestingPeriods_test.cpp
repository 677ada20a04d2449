/*
 * Tests the lookups over the testing-periods table ZOLTTP.DBF in the station's ZOLTSET folder.
 * They cover the period number for a date, walked in TPCATEGORY index order; a period's label and
 * dates by number; and the most recently begun periods. writePeriods rebuilds the table for each
 * scenario, and the TPCATEGORY key expression is chosen so the same rows can be walked in
 * different orders. Dates come back as MM/DD/YYYY text. A missing table shows an error box and
 * yields zero or default values.
 */
#include "core/TestingPeriods.h"

#include <gtest/gtest.h>

#include <vector>

#include "ScriptedInteraction.h"
#include "core/TemporaryDrives.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace core {
namespace {

// One table row; an invalid QDate leaves that date field blank.
struct Period {
  int number;
  QDate begins;
  QDate ends;
  const char* label;
};

// The college writes TPCATEGORY as it likes; these tests choose the order.
constexpr const char* kByBeginDate = "DTOS(TPBEGDATE)+STR(TPNUMBER,3)";
constexpr const char* kByNumber = "STR(TPNUMBER,3)";
// 1000 minus the number, right-aligned in four places, sorts higher numbers first: 998 gives "
// 2" and 5 gives " 995".
constexpr const char* kByNumberDescending = "STR(1000-TPNUMBER,4)";

// Drive text of the folder that writePeriods creates on the temporary drive.
const QString kSetDir = QStringLiteral("C:\\ZOLTCPT\\ZOLTSET\\");

xbase::Date day(const QDate& date) { return xbase::Date::fromYmd(date.year(), date.month(), date.day()); }

// Creates a fresh table, appends and posts one row per period, then builds the TPCATEGORY tag with
// the given key and two fixed tags.
void writePeriods(const testing::TemporaryDrives& drives, const std::vector<Period>& periods, const char* categoryKey) {
  drives.makeFolder("ZOLTCPT/ZOLTSET");
  const auto table = xbase::Table::create(drives.onC("ZOLTCPT/ZOLTSET/ZOLTTP.DBF").toStdString(),
                                          xbase::parseFieldList("TPNUMBER,N,3,0;TPBEGDATE,D,8,0;TPENDDATE,D,8,0;TPLABEL,C,40,0;"));
  for (const Period& p : periods) {
    table->append();
    table->setInteger("TPNUMBER", p.number);
    if (p.begins.isValid()) table->setDate("TPBEGDATE", day(p.begins));
    if (p.ends.isValid()) table->setDate("TPENDDATE", day(p.ends));
    table->setString("TPLABEL", p.label);
    table->post();
  }
  table->indexes().createTag("TPCATEGORY", categoryKey);
  table->indexes().createTag("TPBEGDATE", "DTOS(TPBEGDATE)");
  table->indexes().createTag("TPNUMBER", "STR(TPNUMBER,3)");
  table->close();
}

// The one reference date for these tests; it lies inside the March, Spring, Auxiliary and
// Diagnostics March periods.
const QDate kDay(2024, 3, 10);

// The ordinary walk returns the first period in TPCATEGORY order that encloses the date, and 0
// when none does. 997 and 998 are passed over unless auxiliaryStop is set; then they end the walk
// when met, and 997 does so whatever its dates. With classDiagnostics, only 900 to 989 count.
TEST(TestingPeriodFor, WalksTheCategoryOrder) {
  struct Case {
    const char* name;
    std::vector<Period> periods;
    const char* categoryKey;
    bool classDiagnostics;
    bool auxiliaryStop;
    int expected;
  };
  const Period spring{5, {2024, 1, 1}, {2024, 6, 30}, "Spring"};
  const Period march{7, {2024, 3, 1}, {2024, 3, 31}, "March"};
  const Period january{3, {2024, 1, 1}, {2024, 1, 31}, "January"};
  const Period later{9, {2024, 4, 1}, {2024, 4, 30}, "April"};
  const Period auxiliary{998, {2020, 1, 1}, {2030, 12, 31}, "Auxiliary"};
  const Period special{997, {2020, 1, 1}, {2020, 1, 2}, "Special"};
  const Period diagnosticsOver{901, {2024, 1, 1}, {2024, 2, 28}, "Diagnostics winter"};
  const Period diagnostics{902, {2024, 3, 1}, {2024, 3, 31}, "Diagnostics March"};
  const Case cases[] = {
      {"overlapping ordinary periods: the first in order wins", {spring, march}, kByNumber, false, false, 5},
      {"the same periods in the other order", {spring, march}, kByNumberDescending, false, false, 7},
      {"a period that ended before the date does not stop the walk", {january, march}, kByNumber, false, false, 7},
      {"no period encloses the date: the walk runs off the end", {january, later}, kByNumber, false, false, 0},
      {"without the auxiliary stop a special period is passed", {auxiliary, march}, kByBeginDate, false, false, 7},
      {"with the auxiliary stop a special period met first wins", {auxiliary, march}, kByBeginDate, false, true, 998},
      {"997 stops whatever its dates", {special, march}, kByBeginDate, false, true, 997},
      {"a special period met last is the answer only when it stops", {january, auxiliary}, kByNumber, false, true, 998},
      {"class diagnostics count only 900-989", {march, diagnosticsOver, diagnostics}, kByNumber, true, false, 902},
      {"class diagnostics ignore special periods", {auxiliary, diagnostics}, kByNumberDescending, true, true, 902},
      {"no class-diagnostics period encloses the date", {march, diagnosticsOver}, kByNumber, true, false, 0},
      {"ordinary walk ignores class-diagnostics dates but takes the number", {diagnostics, march}, kByNumberDescending, false, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TemporaryDrives drives;
    writePeriods(drives, c.periods, c.categoryKey);
    // 42 is the fallback number and false means a station that is not remote.
    EXPECT_EQ(TestingPeriodFor(kSetDir, c.classDiagnostics, c.auxiliaryStop, 42, false, kDay), c.expected);
  }
}

// A remote station takes 42 until a master folder for the found period exists. That folder is
// ZOLTDATA\DATA005 for period 5, and it makes the answer 5.
TEST(TestingPeriodFor, ARemoteStationWithoutThePeriodsMasterFolderTakesTheFallback) {
  testing::TemporaryDrives drives;
  writePeriods(drives, {{5, {2024, 1, 1}, {2024, 6, 30}, "Spring"}}, kByNumber);
  EXPECT_EQ(TestingPeriodFor(kSetDir, false, false, 42, true, kDay), 42);
  drives.makeFolder("ZOLTCPT/ZOLTDATA/DATA005");
  EXPECT_EQ(TestingPeriodFor(kSetDir, false, false, 42, true, kDay), 5);
  // A date after the only period returns 0 on a station that is not remote.
  EXPECT_EQ(TestingPeriodFor(kSetDir, false, false, 42, false, QDate(2025, 1, 1)), 0);
}

// With no table, the lookup shows one error box and answers 0 instead of the fallback.
TEST(TestingPeriodFor, AMissingTableIsReportedAndAnswersZero) {
  testing::TemporaryDrives drives;
  qex::testing::ScriptedInteraction boxes;
  EXPECT_EQ(TestingPeriodFor(kSetDir, false, false, 42, false, kDay), 0);
  EXPECT_EQ(boxes.shownTexts(), QStringList{"Error in locating ZOLTTP.DBF"});
}

// TPCATEGORY is by number here, yet this lookup walks begin-date order. Fall ended before the
// date, and Spring begins before March, so 5 wins although 7 also encloses the date.
TEST(TestingPeriodByDate, FirstEnclosingPeriodInBeginDateOrderWithItsLabelAndDates) {
  testing::TemporaryDrives drives;
  writePeriods(drives,
               {{7, {2024, 3, 1}, {2024, 3, 31}, "March"}, {5, {2024, 1, 1}, {2024, 6, 30}, "Spring 2024"},
                {3, {2023, 9, 1}, {2023, 12, 31}, "Fall 2023"}},
               kByNumber);
  const TestingPeriodDates found = TestingPeriodByDate(kSetDir, 42, false, kDay);
  EXPECT_EQ(found.number, 5);
  EXPECT_EQ(found.label, "Spring 2024");
  EXPECT_EQ(found.firstDate, "01/01/2024");
  EXPECT_EQ(found.lastDate, "06/30/2024");

  const TestingPeriodDates none = TestingPeriodByDate(kSetDir, 42, false, QDate(2025, 1, 1));
  EXPECT_EQ(none.number, 0);
  EXPECT_EQ(none.label, "");
  // A remote station without a master folder for the period takes the fallback.
  EXPECT_EQ(TestingPeriodByDate(kSetDir, 42, true, kDay).number, 42);
  drives.makeFolder("ZOLTCPT/ZOLTDATA/DATA005");
  EXPECT_EQ(TestingPeriodByDate(kSetDir, 42, true, kDay).number, 5);
}

// A blank end date reads back as "", and an unknown number gives "None Current" with empty dates.
TEST(TestingPeriodInfo, LabelAndDatesOfTheNumberOrTheDefaults) {
  testing::TemporaryDrives drives;
  writePeriods(drives, {{7, {2024, 3, 1}, {2024, 3, 31}, "March"}, {5, {2024, 1, 1}, {}, "Open-ended"}}, kByNumber);
  const TestingPeriodDates march = TestingPeriodInfo(kSetDir, 7);
  EXPECT_EQ(march.label, "March");
  EXPECT_EQ(march.firstDate, "03/01/2024");
  EXPECT_EQ(march.lastDate, "03/31/2024");
  const TestingPeriodDates open = TestingPeriodInfo(kSetDir, 5);
  EXPECT_EQ(open.label, "Open-ended");
  EXPECT_EQ(open.lastDate, "");
  const TestingPeriodDates missing = TestingPeriodInfo(kSetDir, 99);
  EXPECT_EQ(missing.label, "None Current");
  EXPECT_EQ(missing.firstDate, "");
  EXPECT_EQ(missing.lastDate, "");

  // The second drive built here leaves no table to find, so the lookup shows the error box and
  // returns the defaults.
  testing::TemporaryDrives empty;
  qex::testing::ScriptedInteraction boxes;
  EXPECT_EQ(TestingPeriodInfo(kSetDir, 7).label, "None Current");
  EXPECT_EQ(boxes.shownTexts(), QStringList{"Error in locating ZOLTTP.DBF"});
}

// Returns up to the requested count of periods begun on or before the date, newest begin first.
// April begins later and is left out, so a count of 10 yields four. A period beginning on the date
// itself counts, and a count of 0 gives none.
TEST(RecentTestingPeriods, TheLastBegunPeriodsNewestFirst) {
  testing::TemporaryDrives drives;
  // Written out of date order; the future period must never be searched.
  writePeriods(drives,
               {{4, {2024, 1, 1}, {2024, 1, 31}, "January"},
                {2, {2023, 9, 1}, {2023, 12, 31}, "Fall"},
                {9, {2024, 4, 1}, {2024, 4, 30}, "April"},
                {7, {2024, 3, 1}, {2024, 3, 31}, "March"},
                {5, {2024, 2, 1}, {2024, 2, 29}, "February"}},
               kByNumber);
  const auto numbers = [](const QList<TestingPeriodDates>& periods) {
    std::vector<int> result;
    for (const TestingPeriodDates& p : periods) result.push_back(p.number);
    return result;
  };
  EXPECT_EQ(numbers(RecentTestingPeriods(kSetDir, 3, kDay)), (std::vector<int>{7, 5, 4}));
  EXPECT_EQ(numbers(RecentTestingPeriods(kSetDir, 10, kDay)), (std::vector<int>{7, 5, 4, 2}));
  EXPECT_EQ(numbers(RecentTestingPeriods(kSetDir, 1, QDate(2024, 3, 1))), (std::vector<int>{7}));
  EXPECT_TRUE(RecentTestingPeriods(kSetDir, 0, kDay).isEmpty());
  const QList<TestingPeriodDates> newest = RecentTestingPeriods(kSetDir, 1, kDay);
  ASSERT_EQ(newest.size(), 1);
  EXPECT_EQ(newest[0].label, "March");
  EXPECT_EQ(newest[0].firstDate, "03/01/2024");
  EXPECT_EQ(newest[0].lastDate, "03/31/2024");
}

}  // namespace
}  // namespace core
