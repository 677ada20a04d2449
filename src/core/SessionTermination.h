#pragma once
// Ending a session from the administrator exit while keeping what the
// examinee did: the session stays open in OpenDir, marked inactive, and is
// resumed at the examinee's next visit or handled under Open Sessions.

#include <functional>
#include <optional>

#include "core/SessionState.h"

namespace core {

// What the data-sending step is asked to send (the numbers are the kinds the
// step was always called with).
enum class SessionDataKind { StudentData = 0, TestData = 1, ReturnedScores = 4, WritingSampleData = 5 };

// The steps the termination calls outside this module. Either may be empty:
// the posting work supplies the data-sending step, the main window the end of
// a one-examinee start.
struct SessionTerminationSteps {
  // Sends what the session has produced to the college's tables; called with
  // the open-session folder already known from the state.
  std::function<void(SessionDataKind kind)> sendSessionData;
  // Set on a one-examinee start: ends the program once the screens unwound.
  std::function<void()> endProgram;
};

// The data the phase has produced, or nothing in phase 0 (identification).
std::optional<SessionDataKind> sessionDataForPhase(int sessionPhase);

// Writes StationDir + "StdidOut.dat" (one line, ExamineeSSN: a sign for
// outside programs), stops the session and the examinee loop, sends the data
// of the phase, marks the open-session copy of ZOLTCPT.ini inactive when the
// folder exists, and on a one-examinee start ends the program.
// Throws platform::AtomicFileError when a file cannot be written.
void TerminateSessionKeepOpen(SessionState& state, const SessionTerminationSteps& steps);

}  // namespace core
