#pragma once
// The testing-period lookups in the college's testing-period table ZOLTTP
// (folder SetDir). Number ranges carry meaning: 1-499 ordinary periods,
// 900-989 class-diagnostics periods, 997 and above special periods for the
// auxiliary tests.
//
// Each opens ZOLTTP with OpenTableWithRetry and throws ProgramTerminated when
// the administrator gives up. When ZOLTTP.DBF is missing they show "Error in
// locating ZOLTTP.DBF" and answer 0 or the defaults. A remote station whose
// master folder "C:\ZOLTCPT\ZOLTDATA\DATA" + nnn for the period found is
// missing answers the fallback number instead.

#include <QDate>
#include <QList>
#include <QString>

namespace core {

// Walks ZOLTTP in TPCATEGORY order. Without class diagnostics: an ordinary
// period whose first date is not after the date becomes the answer, and the
// walk stops when the date is not after its last date either; any other
// period becomes the answer at once, and with auxiliaryStop a special period
// (997 or above) stops the walk. With class diagnostics only periods 900-989
// count, in the ordinary way. A walk that runs off the end answers 0.
int TestingPeriodFor(const QString& folder, bool classDiagnostics, bool auxiliaryStop, int fallbackNumber, bool remote,
                     const QDate& date);

struct TestingPeriodDates {
  int number = 0;
  QString label;
  QString firstDate;  // "mm/dd/yyyy", empty when unknown
  QString lastDate;
};

// The first period in TPBEGDATE order whose dates enclose the date; number 0
// and empty texts when none does.
TestingPeriodDates TestingPeriodByDate(const QString& folder, int fallbackNumber, bool remote, const QDate& date);

// Label and dates of the first period with that number in TPNUMBER order;
// label "None Current" and empty dates when there is none.
TestingPeriodDates TestingPeriodInfo(const QString& folder, int number);

// The periods the duplicate-name and retest checks search: of the periods in
// TPBEGDATE order whose first date is not after today, the last count ones,
// newest first, with their labels and dates. Empty for a count of 0 or less.
QList<TestingPeriodDates> RecentTestingPeriods(const QString& folder, int count, const QDate& today);

}  // namespace core
