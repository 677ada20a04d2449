#pragma once
// The examinee's records of earlier testing periods, gathered from the period
// masters into the session tables (and the scratch tables SCORTEMP and
// ASSETEMP) so that the reports show results over more than one period.

#include <QList>
#include <optional>

#include "core/SessionState.h"

namespace posting {

// The periods to gather from: the current testing period and the periods that
// began before it, newest first, Rept_No9 of them together; a remote station
// adds RemoteTestingPeriod and keeps only periods whose master folder exists.
QList<int> EarlierPeriods(const core::SessionState& state);

// Gathers from the given period, or from EarlierPeriods when none is given.
// The masters are read through their SSN index, so a large master costs no
// more than a small one. Sets MajorCode from the questionnaire master.
void GatherEarlierRecords(core::SessionState& state, std::optional<int> period);

}  // namespace posting
