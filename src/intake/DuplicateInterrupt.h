#pragma once
// The duplicate and retest interrupt: when the registration step finds that
// the login collides with what the college's tables hold (an active session of
// the same ID, the same name under another ID, the same ID under another name,
// or too many earlier attempts at a test), the station locks on the interrupt
// screen until the test administrator opens it, and the administrator decides
// on the screen of the kind what happens to the session.
//
// The registration step decides WHETHER to interrupt (core/DuplicateInterrupt.h);
// this module shows the screens, gathers the rows the administrator's lists
// show, and carries out the decision.

#include "core/DuplicateInterrupt.h"
#include "core/SessionContext.h"

namespace intake {

using core::DuplicateInterrupt;
using core::DuplicateKind;
using core::FoundRecord;

// Locks the station on TDuplForm until the administrator opens it with the
// configured combination, then runs the administrator's screen of the kind
// and acts on its result: it may change the identity in the state, clear
// SessionGo, set ActiveElsewhere, write StdidOut.dat, rewrite IDs in the
// masters and delete the examinee's open-session folder. Returns at once when
// SessionGo is already clear; when SessionGo is cleared while the station is
// locked the interrupt closes without a decision.
// Throws core::ProgramTerminated when terminating ends the program (not
// LoginAtStation) or a master table cannot be opened.
void ShowDuplicateInterrupt(const core::DuplicateInterrupt& request, core::SessionContext& session);

}  // namespace intake
