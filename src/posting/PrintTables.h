#pragma once
// The two print tables the score report and the letters are printed from:
// ASSE_PRN with one line per test and day (the best attempt) and its print
// labels, PLAC_PRN with the placements and their texts.

#include "core/SessionState.h"

namespace posting {

// Refills ASSE_PRN from the session SCORES and ASSESS tables and PLAC_PRN from
// PLACE, labelled from the period setup folder's TESTS and PlacLevl tables.
void BuildPrintTables(const core::SessionState& state);

// The print order of a placement level without its own: by the subject's
// first letter, "L" 30, "R" 40, "M" 60, any other 50.
int PlacementPrintOrder(const QString& levelCode);

}  // namespace posting
