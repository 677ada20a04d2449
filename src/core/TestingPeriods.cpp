/*
 * Looks up testing periods in ZOLTTP. Each public function opens the table in one index order
 * through openPeriods, walks it from the first record and reads numbers, labels and dates through
 * the helpers below. TestingPeriodFor picks a period by a walk in category order,
 * TestingPeriodByDate by enclosing dates, TestingPeriodInfo by number, and RecentTestingPeriods
 * collects the periods already begun. The two date-driven lookups replace their answer with a
 * fallback number on a remote station whose master folder for that period is missing.
 */
#include "core/TestingPeriods.h"

#include <optional>

#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "core/TableDates.h"
#include "core/TextHelpers.h"
#include "platform/FileOps.h"
#include "xbase/index_set.h"

namespace core {
namespace {

constexpr const char* kRemoteMasterFolder = "C:\\ZOLTCPT\\ZOLTDATA\\DATA";

// The table open in the given tag order, or nothing when ZOLTTP.DBF is
// missing (the message was shown).
std::optional<TableComponent> openPeriods(const QString& folder, const char* tag) {
  TableComponent periods(folder, QStringLiteral("ZOLTTP"));
  if (!platform::fileExists(periods.fileText())) {
    core::MessageBoxes::information(QStringLiteral("Error in locating ZOLTTP.DBF"));
    return std::nullopt;
  }
  OpenTableOrTerminate(periods);
  // The order is set before first(), so the walk starts at the first record of that tag order.
  periods->indexes().setOrder(tag);
  periods->first();
  return periods;
}

// A blank date field reads as the zero date of the date-and-time values the
// periods are compared as, which is before any testing day.
QDate dateOf(const xbase::Table& table, const char* field) {
  const QDate date = FromXbaseDate(table.getDate(field));
  return date.isValid() ? date : QDate(1899, 12, 30);
}

int periodNumber(const xbase::Table& table) { return static_cast<int>(table.getInteger("TPNUMBER")); }

bool remoteMasterExists(int number) {
  // StrZero pads to three digits: period 5 checks the folder "C:\ZOLTCPT\ZOLTDATA\DATA005".
  return platform::folderExists(QString::fromLatin1(kRemoteMasterFolder) + StrZero(number, 3));
}

}  // namespace

int TestingPeriodFor(const QString& folder, bool classDiagnostics, bool auxiliaryStop, int fallbackNumber, bool remote,
                     const QDate& date) {
  std::optional<TableComponent> periods = openPeriods(folder, "TPCATEGORY");
  if (!periods) return 0;
  xbase::Table& table = periods->table();
  int result = 0;
  int lastRead = 0;
  bool stopped = false;
  // next() still runs once after the record that sets stopped, so the answer is kept in result and
  // lastRead rather than read back from the table.
  for (; !table.eof() && !stopped; table.next()) {
    const int n = periodNumber(table);
    lastRead = n;
    // Without class diagnostics period 120 counts, and 950 falls to the else branch and becomes
    // the answer at once. With class diagnostics 950 counts and 120 is passed over.
    const bool counts = classDiagnostics ? (n >= 900 && n < 990) : (n > 0 && n < 500);
    if (counts) {
      // For the date 03/15 and a period from 01/10 to 05/01, the period becomes the answer and the
      // walk stops. If that period ends 02/28, it is still the answer so far, but the walk goes
      // on.
      if (dateOf(table, "TPBEGDATE") <= date) {
        result = n;
        stopped = date <= dateOf(table, "TPENDDATE");
      }
    } else if (!classDiagnostics) {
      result = n;
      stopped = auxiliaryStop && n >= 997;
    }
  }
  // The remote check looks at the last period read, which is the answer when
  // the walk stopped.
  if (remote && !remoteMasterExists(lastRead)) return fallbackNumber;
  // A walk that was never stopped answers 0 even when result was set along the way.
  return stopped ? result : 0;
}

TestingPeriodDates TestingPeriodByDate(const QString& folder, int fallbackNumber, bool remote, const QDate& date) {
  TestingPeriodDates found;
  std::optional<TableComponent> periods = openPeriods(folder, "TPBEGDATE");
  if (!periods) return found;
  for (xbase::Table& table = periods->table(); !table.eof(); table.next()) {
    // Both ends are inclusive.
    if (dateOf(table, "TPBEGDATE") <= date && date <= dateOf(table, "TPENDDATE")) {
      found.number = periodNumber(table);
      found.label = RightTrim(QString::fromLatin1(table.getString("TPLABEL")));
      found.firstDate = TableDateText(table, "TPBEGDATE");
      found.lastDate = TableDateText(table, "TPENDDATE");
      break;
    }
  }
  // When no period matched, number 0 is checked, meaning the folder DATA000.
  if (remote && !remoteMasterExists(found.number)) found.number = fallbackNumber;
  return found;
}

TestingPeriodDates TestingPeriodInfo(const QString& folder, int number) {
  TestingPeriodDates found;
  // These defaults stand when the table is missing or no record has the number.
  found.number = number;
  found.label = QStringLiteral("None Current");
  std::optional<TableComponent> periods = openPeriods(folder, "TPNUMBER");
  if (!periods) return found;
  for (xbase::Table& table = periods->table(); !table.eof(); table.next()) {
    if (periodNumber(table) == number) {
      found.label = RightTrim(QString::fromLatin1(table.getString("TPLABEL")));
      found.firstDate = TableDateText(table, "TPBEGDATE");
      found.lastDate = TableDateText(table, "TPENDDATE");
      break;
    }
  }
  return found;
}

QList<TestingPeriodDates> RecentTestingPeriods(const QString& folder, int count, const QDate& today) {
  QList<TestingPeriodDates> begun;
  if (count <= 0) return begun;
  std::optional<TableComponent> periods = openPeriods(folder, "TPBEGDATE");
  if (!periods) return begun;
  const xbase::Table& table = periods->table();
  for (bool more = !table.eof(); more; more = periods->table().next()) {
    // The continue still advances, because more is taken from next() in the loop step.
    if (dateOf(table, "TPBEGDATE") > today) continue;
    begun.append({periodNumber(table), QString::fromStdString(table.getTrimmed("TPLABEL")),
                  TableDateText(table, "TPBEGDATE"), TableDateText(table, "TPENDDATE")});
  }
  QList<TestingPeriodDates> recent;
  // Taken from the back: with begun periods A, B, C, D and a count of 2, the answer is D, C.
  for (qsizetype i = begun.size() - 1; i >= 0 && recent.size() < count; --i) recent.append(begun[i]);
  return recent;
}

}  // namespace core
