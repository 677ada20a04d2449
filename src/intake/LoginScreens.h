#pragma once
// The three login screens of a visit, as the session driver shows them: the
// name, the ID and birth date, and the verification of both. Each runs one
// modal screen on the key guard of the session and writes the examinee's
// identity into the session state only when the screen closes with OK while
// the session goes on.

#include "core/SessionContext.h"

namespace intake {

// Name screen TNameForm; prefilled from the state when state.ReenterLogin. On
// OK copies LastName (30), FirstName (20), MiddleInitial (1) into the state and
// answers true.
bool ShowNameScreen(core::SessionContext& session);

// ID and birth-date screen TSSNForm: ExamineeSSN (and ExamineeID when
// LoginAtStation), BirthDate. Prefilled from the state when state.ReenterLogin.
bool ShowIdLoginScreen(core::SessionContext& session);

// Verification screen TNameOkForm: true only when confirmed. Sets
// state.ReenterLogin to the opposite of its answer (cleared too when the
// session stops while it is up).
bool ShowVerificationScreen(core::SessionContext& session);

}  // namespace intake
