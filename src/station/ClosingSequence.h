#pragma once
// The closing step of a visit: scoring and posting, the score report and the
// letters the testing options ask for. Its settings come again from the
// station's ZOLTCPT.ini, which holds the options and profile of this visit.

#include <QDate>
#include <QList>
#include <QString>

#include "core/SessionContext.h"

namespace station {

// One test of [Current Branching Profile].
struct ClosingTest {
  QString file;
  QString code;
  bool printSubscore = false;  // "Print Subscore n" is "1"
};

// Reads StationDir + "ZOLTCPT.ini": StationDir from [Directories]
// "StationDir2"; KeyboardOnly, BasicRpt, BasicNo, PlaceOpt, PrintReport and
// ReportCopies from [Current Testing Options]; answers the profile's tests.
QList<ClosingTest> ReadClosingSettings(core::SessionState& state);

// Whether the station's test list ZOLTTSTL holds a record of the test (the
// first three characters of its CODE) given on the date: the diagnostic letter
// is given only for such a test.
bool TestListHolds(const core::SessionState& state, const QString& testCode, const QDate& date);

// The settings are read even when the visit was stopped; everything else
// runs only while SessionGo holds.
void RunClosingSequence(core::SessionContext& session);

}  // namespace station
