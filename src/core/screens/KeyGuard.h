#pragma once
// The station's key guard: every examinee screen hands each key-down here
// before it handles the key itself. Ctrl+Shift+1 is the administrator's way
// out of a locked session (after the combination, the choices depend on where
// the session stands); Alt and the print keys are refused with a warning.

#include "core/SessionContext.h"
#include "core/screens/TerminateTestForm.h"
#include "widgets/ExamineeKey.h"

namespace core {

// Answers true when the guard consumed the key (the screen must not act on
// it): the administrator chord, and keys refused with a warning.
bool HandleExamineeKey(const widgets::ExamineeKey& key, SessionContext& context);

// What the session does after an accepted combination, by SessionPhase and
// AdminExitMode (asks the questions and shows the exit options as needed).
void RunAdministratorExit(SessionContext& context);

// Sets the session flags of an option of "Administrative Exit Options".
void ApplyAdminExitChoice(AdminExitChoice choice, SessionContext& context);

// The guard in the form the examinee screens take it.
widgets::KeyGuard makeKeyGuard(SessionContext& context);

}  // namespace core
