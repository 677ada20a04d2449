#pragma once
// What the administrator's duplicate and retest screens list: the same-name
// student records of the searched testing periods, the examinee's test and
// score records there, and the information about the search itself. The
// registration step has already decided that the interrupt is due; these only
// read the college's tables.
//
// Tables are opened through OpenTableWithRetry; giving up throws
// core::ProgramTerminated.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/SessionState.h"
#include "core/TestingPeriods.h"
#include "intake/DuplicateIdRewrite.h"
#include "intake/DuplicateInterrupt.h"

namespace intake {

// A period as the screens describe it: "  " + label + " (" + begin + " - " + end + ")".
QString PeriodDescription(const core::TestingPeriodDates& period);

// The examinee's ID as the college's tables hold it: dashed, trailing blanks removed.
QString DashedExamineeId(const core::SessionState& state);

// The names of the record a same-ID check found, read again from its table
// (the open session's ZOLTREGL, or the period's STUDMAST record of the
// examinee's ID); the ID dashed. Blank names when the record is gone.
RecordIdentity StoredIdentity(const core::SessionState& state, const FoundRecord& record);

// The login's name as the screens show it: last, ", ", first, " ", middle initial.
QString LoginName(const core::SessionState& state);

struct SameNameRow {
  QString name;       // LNAME + ", " + FNAME + " " + MNAME, padded or cut to 25
  QString id;         // as the master holds it (dashed)
  QString birthDate;  // mm/dd/yyyy
  QString period;     // PeriodDescription of its period
  int periodNumber = 0;

  // The list row: the four columns separated by tabs.
  QString text() const;
};

// Every STUDMAST record of the searched periods (newest first) whose last and
// first names equal the login's without regard to case. Periods without a
// STUDMAST table file are skipped.
QList<SameNameRow> SameNameRows(const core::SessionState& state, const QList<core::TestingPeriodDates>& periods);

// Every ASSEMAST and SCORMAST record of the examinee in the searched periods,
// as "date\ttest name\tcode\tvalue" rows sorted as text.
QStringList TestScoreRows(const core::SessionState& state, const QList<core::TestingPeriodDates>& periods);

// The lines of the information dialog. retest: opened from the retest screen,
// whose chosen test's code is testCode (empty at registration).
QStringList EvaluationLines(const core::SessionState& state, const QList<core::TestingPeriodDates>& periods,
                            bool retest, const QString& testCode);

}  // namespace intake
