#pragma once
// Moving an examinee's records to another ID, and correcting the names of a
// stored student record, as the administrator decides on the duplicate
// screens: in one testing period's folder, the nine masters and the college's
// student lookup STUDLOOK.
//
// Masters whose index file is missing are skipped; a table that cannot be
// opened goes through OpenTableWithRetry, and giving up throws
// core::ProgramTerminated.

#include <QString>
#include <QStringList>

#include "core/SessionState.h"

namespace intake {

// The nine masters of a period folder, in the order they are rewritten.
const QStringList& PeriodMasterNames();

// Writes newId into SSN of every record whose SSN is oldId, in each master of
// the folder whose index file exists. Answers the number of records moved.
int RewriteMasterIds(const QString& masterFolder, const QString& oldId, const QString& newId);

// A student record's identity as the edit screen shows it (ID dashed).
struct RecordIdentity {
  QString lastName;
  QString firstName;
  QString middleInitial;
  QString id;

  bool sameNames(const RecordIdentity& other) const {
    return lastName == other.lastName && firstName == other.firstName && middleInitial == other.middleInitial;
  }
};

// Applies the administrator's corrections of a stored record in the current
// testing period: changed names go to the STUDMAST record of before.id and to
// its STUDLOOK entry for the period; a changed ID moves every record of
// before.id in the nine masters, and the STUDLOOK entry, to after.id.
void ApplyRecordEdit(const core::SessionState& state, const RecordIdentity& before, const RecordIdentity& after);

}  // namespace intake
