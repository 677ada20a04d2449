/*
 * Ends a session from the administrator exit while leaving its open-session folder for a later
 * visit, in a fixed order: the outside marker file, then the flow flags, then the phase's data and
 * the inactive mark, then the optional program end.
 */
#include "core/SessionTermination.h"

#include "core/SettingsFile.h"
#include "core/SsnHelpers.h"
#include "core/ZoltCptSettings.h"
#include "platform/AtomicFile.h"
#include "platform/FileOps.h"

namespace core {

std::optional<SessionDataKind> sessionDataForPhase(int sessionPhase) {
  // Phase 0 and any unknown phase produce no data, so nothing is sent or marked inactive.
  switch (sessionPhase) {
    case 1:
      return SessionDataKind::StudentData;
    case 2:
    case 3:
      return SessionDataKind::TestData;
    case 4:
      return SessionDataKind::WritingSampleData;
    default:
      return std::nullopt;
  }
}

void TerminateSessionKeepOpen(SessionState& state, const SessionTerminationSteps& steps) {
  // Written first, so a write failure throws before any session state changes.
  platform::replaceFileContents(SettingsFile::pathIn(state.StationDir, QStringLiteral("StdidOut.dat")),
                                (state.ExamineeSSN + QStringLiteral("\r\n")).toLatin1());
  state.ReenterLogin = false;
  state.SessionGo = 0;
  state.NextExaminee = false;

  if (const auto kind = sessionDataForPhase(state.SessionPhase)) {
    const QString openFolder = state.OpenDir + OpenSessionFolderName(state.ExamineeSSN) + QLatin1Char('\\');
    // Each step is optional; an empty one is skipped.
    if (steps.sendSessionData) steps.sendSessionData(*kind);
    if (platform::folderExists(openFolder)) ZoltCptSettings::in(openFolder).set(ZoltCptSettings::StatusActive, 0);
  }
  if (steps.endProgram) steps.endProgram();
}

}  // namespace core
