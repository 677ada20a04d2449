#pragma once
// One examinee's visit: identification, options, registration, messages and
// intake screens, sending the examinee data, the tests, the closing step, the
// clean-up of the open session and the finish message. Every step runs only
// while SessionGo holds; once it drops, the visit runs straight to its
// clean-up and keeps the open session for a later visit.

#include <functional>

#include "core/SessionContext.h"
#include "posting/RegistrationEntries.h"

namespace station {

// What the visit needs of the main window around it and of how the station
// was started.
struct SessionWindow {
  std::function<void()> showExamineeWindow;
  std::function<void()> showAdministratorWindow;
  // A one-examinee start (command line or hand-over file): the examinee may
  // leave the finish message, and the program ends after the visit.
  bool oneExamineeStart = false;
  // Auto-post mode: the download panel's "Stop Between Examinees" box, and
  // the address the downloaded record brought, which the address step records.
  bool autoPostStopBetweenExaminees = false;
  posting::AddressEntry importedAddress;
  // ZOLT_TA.ini "Erase ZOLTCPT Data".
  bool eraseStationData = false;
  // A remote station's export of the examinee's data: before the closing
  // step (false: the archive is built) and after it (true: completed and sent).
  std::function<void(bool afterClosing)> remoteExport;
};

// Runs one visit. Answers true only when imported Accuplacer scores were sent
// (auto-post mode). Throws core::ProgramTerminated where the station ends;
// other errors abandon the visit as the failing step's exception.
bool RunExamineeSession(core::SessionContext& session, const SessionWindow& window);

// The identification loop: the name and ID screens while the examinee logs in
// at the station (or asked to enter them again), the verification screen when
// showVerification; repeated while the examinee answers that it is wrong.
void IdentifyExaminee(core::SessionContext& session, bool showVerification);

// Whether the examinee may leave the finish message himself when it is not
// the continuous station's "next examinee" page: only on a one-examinee start,
// or in auto-post mode without "Stop Between Examinees".
bool FinishMayProceed(const core::SessionState& state, const SessionWindow& window);

// The start-up text when the college has no finish page of its own.
inline constexpr const char* kFinishedText =
    "You have finished.  Please gather your belongings and exit the room quietly.";

}  // namespace station
