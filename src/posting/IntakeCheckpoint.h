#pragma once
// The copy of the registration or inventory record in the examinee's
// open-session folder, refreshed after every answer of the intake and
// questionnaire screens: a visit broken off in the middle of them is taken
// up from that copy at the next visit (on this station or another) with
// every answer already given.

#include <QString>

#include "core/SessionState.h"

namespace posting {

// Copies StationDir + table + ".DBF" into the examinee's open-session folder
// when that folder exists; a failed copy is not reported.
void CheckpointIntakeRecord(const core::SessionState& state, const QString& table);

}  // namespace posting
