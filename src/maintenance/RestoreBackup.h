#pragma once
// Restore from the station's day logs (StationDir + "DATA\ZOLTREGD" for the
// registrations, "ZOLTTSTD" for the tests): the scratch table "temp.dbf" of
// StationDir lists each examinee once per testing period, with the period the
// registration date falls in now, the test codes of that period and whether
// the college's student lookup knows the examinee for it; the chosen
// examinees are posted again through the closing step's backup re-posting.

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>

#include "core/SessionContext.h"

namespace maintenance {

// The scratch table in StationDir, made anew by BuildRestoreTable.
inline constexpr const char* kRestoreTable = "temp";

struct RestoreRow {
  std::uint32_t record = 0;  // in the scratch table
  QString ssn;               // as stored in the log
  QString id;                // FormatSsn(ssn)
  int periodFrom = 0;        // TP: stored with the registration
  int periodTo = 0;          // TO: the period the registration date belongs to now
  QDate registered;
  QString lastName;
  QString firstName;
  QString middleInitial;
  QDate birthDate;
  QString tests;  // "RAVK1,VUVU2" in test-log order
  bool found = false;
  bool restore = false;
};

struct RestoreTableResult {
  bool built = false;   // false: no log to restore from; message says why
  QString message;      // for the administrator: the reason, or the records left out
};

// Builds the scratch table from the logs. No registration log: not built,
// "There are no backup records on this computer.". A damaged log, or damaged
// records in it, are named in the message; the records that read well are
// listed. Tables held elsewhere go through the open-with-retry question.
RestoreTableResult BuildRestoreTable(const core::SessionState& state);

enum class RestoreOrder { ById, ByName };

// The scratch table's rows in the tag order asked for; without showAll only
// the examinees the student lookup does not know.
QList<RestoreRow> RestoreRows(const core::SessionState& state, RestoreOrder order, bool showAll);

// Marks the scratch records chosen for re-posting.
void MarkForRestore(const core::SessionState& state, const QList<std::uint32_t>& records);

// Of an examinee's logged registration records (whether each holds any
// questionnaire answer, in log order): the last one with answers, else the
// first. REQUIRES: not empty.
int KeptRegistrationRecord(const QList<bool>& hasAnswers);

// Posts again every scratch record marked for re-posting, in table order:
// the examinee's logged registrations and tests become the station's
// ZOLTREGL (one record, chosen as above) and ZOLTTSTL, and the closing step's
// backup re-posting merges them into the masters. Answers how many were posted.
int RepostMarkedExaminees(core::SessionContext& session);

}  // namespace maintenance
