#pragma once
// One examinee's visit: identification, options, registration, messages and
// intake screens, sending the examinee data, the tests, the closing step, the
// clean-up of the open session and the finish message. Every step runs only
// while SessionGo holds; once it drops, the visit runs straight to its
// clean-up and keeps the open session for a later visit.

#include <functional>

#include "core/KeyGuard.h"

namespace station {

// What the visit asks of the main window around it.
struct SessionWindow {
  std::function<void()> showExamineeWindow;
  std::function<void()> showAdministratorWindow;
  // The "Processing" label of the registration step (shown when the CPT
  // options are displayed).
  std::function<void(bool visible)> showProcessing;
  // Set for a one-examinee start: the finish message may be left by the examinee.
  bool oneExamineeStart = false;
  // Auto-post mode: the panel's "Stop Between Examinees" box.
  bool autoPostStopBetweenExaminees = false;
};

// Runs one visit. Answers true only when imported Accuplacer scores were sent
// (auto-post mode). Throws core::ProgramTerminated where the station ends.
bool RunExamineeSession(core::KeyGuardContext& guard, const SessionWindow& window);

// The closing step: settings re-read from StationDir's ZOLTCPT.ini, scoring
// and posting, score report and letters, each as the options ask.
void RunClosingSequence(core::KeyGuardContext& guard);

}  // namespace station
