#pragma once
// The data-sending step: what a visit has produced goes from the station's
// session tables into the period masters (and the auxiliary periods of the
// profile). The posting module is created for the call and freed afterwards.

#include "core/SessionContext.h"

namespace station {

// The examinee's registration data, the data of the test just given, the
// imported Accuplacer scores or the writing sample. Errors surface as the
// failing operation's exception.
void SendSessionData(core::SessionContext& session, core::SessionDataKind kind);

}  // namespace station
