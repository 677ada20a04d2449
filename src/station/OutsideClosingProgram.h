#pragma once
// The closing step of a college whose placement rules live in the suite's
// older WIRM system: the station hands the examinee to the suite's own
// closing program and waits for it.

#include "core/SessionState.h"

namespace station {

// Writes StationDir + "SSN.DAT" (one line, ExamineeSSN), runs ExeDir +
// "StdClose.exe" with that file's drive text (and "REMOTE" on a remote
// station) and waits for it as RunOutsideProgram does: a program that cannot
// be run or does not end in time is reported, and the closing goes on. Throws
// platform::AtomicFileError when the file cannot be written.
void RunOutsideClosingProgram(const core::SessionState& state);

}  // namespace station
