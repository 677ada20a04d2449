#pragma once
// The duplicate and retest interrupt: when the registration step finds that
// the login collides with what the college's tables hold (an active session of
// the same ID, the same name under another ID, the same ID under another name,
// or too many earlier attempts at a test), the station locks on the interrupt
// screen until the test administrator opens it, and the administrator decides
// on the screen of the kind what happens to the session.
//
// The registration step decides WHETHER to interrupt; this module shows the
// screens, gathers the rows the administrator's lists show, and carries out the
// decision.

#include <QString>

#include "core/KeyGuard.h"

namespace intake {

enum class DuplicateKind { SameIdOtherName = 0, RetestLimit = 1, SameNameOtherId = 2, ActiveSession = 3 };

// Kind 0: the stored record whose names differ from the login.
struct FoundRecord {
  QString name;    // "LAST, FIRST M", cut to 50
  QString date;    // mm/dd/yyyy: REGDATE of an open session, TESTDATE of a master
  QString folder;  // drive text of the folder it came from
  QString table;   // "ZOLTREGL" or "STUDMAST"
  bool fromOpenSession = false;
};

struct DuplicateInterrupt {
  DuplicateKind kind = DuplicateKind::SameNameOtherId;
  QString firstLine;       // kind 3: "Probable Active Record with same ID"; empty: the screen's default
  FoundRecord record;      // kind 0
  QString testCode;        // kind 1: the chosen test's code, empty at registration
  int searchPeriods = 0;   // kinds 1 and 2: how many recent periods were searched
};

// Locks the station on TDuplForm until the administrator opens it with the
// configured combination, then runs the administrator's screen of the kind
// and acts on its result: it may change the identity in the state, clear
// SessionGo, set ActiveElsewhere, write StdidOut.dat, rewrite IDs in the
// masters and delete the examinee's open-session folder. Returns at once when
// SessionGo is already clear; when SessionGo is cleared while the station is
// locked the interrupt closes without a decision.
// Throws core::ProgramTerminated when terminating ends the program (not
// LoginAtStation) or a master table cannot be opened.
void ShowDuplicateInterrupt(const DuplicateInterrupt& request, core::KeyGuardContext& guard);

}  // namespace intake
