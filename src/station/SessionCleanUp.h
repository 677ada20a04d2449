#pragma once
// What a visit leaves behind once it is over: the examinee's open-session
// folder goes when the visit ran to its end and stays, marked inactive, when
// it was broken off; the station's erase option empties the working tables
// and deletes the response files of the examinee who just left.

#include "core/SessionContext.h"

namespace station {

// OpenDir's folder of ExamineeSSN: removed while SessionGo holds; otherwise,
// unless the session is active on another station, [Status] "Active" = 0 in
// its ZOLTCPT.ini. Nothing without an ExamineeSSN or a folder.
void CloseOpenSession(const core::SessionState& state);

// "Erase ZOLTCPT Data": the session response tables and the working tables
// emptied, the ".asc" response files deleted from StationDir.
void EraseStationData(core::SessionContext& session);

}  // namespace station
