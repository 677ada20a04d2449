#pragma once
// The searches of the college's period masters that decide whether an
// examinee's login raises a duplicate or retest interrupt. They only read;
// the posting module raises the screens.

#include <QString>
#include <QStringList>

#include "core/SessionState.h"

namespace posting {

// Whether another person under the same name was seen in the STUDMAST tables
// of masterFolders (newest first; folders without the table are passed
// over), walking tag LNAME at the upper-case names. A record with the
// examinee's own formatted ID ends the search: the same person, no duplicate.
bool SameNameOtherIdFound(const QStringList& masterFolders, const QString& lastName, const QString& firstName,
                          const QString& formattedId);

// One counter per retest code of the profile in force.
struct RetestCount {
  QString code;
  int allowed = 0;
  int found = 0;
};

// Counts the examinee's earlier attempts at each retest code in the masters
// of masterFolders. At registration (no chosenCode): every SCORMAST record of
// a retest code, and every ASSEMAST record of a retest code that is a profile
// test given to everyone (status neither "1" nor "2"). Before a test chosen
// from a choice group: only ASSEMAST records of that code when it is a status
// "1" test of the profile.
QList<RetestCount> CountRetests(const QStringList& masterFolders, const QString& formattedId,
                                const core::SessionState& state, const QString& chosenCode);

// Whether a counter reached its allowed number of attempts (a limit of 0
// is reached by the first attempt found).
bool RetestLimitReached(const QList<RetestCount>& counts);

}  // namespace posting
