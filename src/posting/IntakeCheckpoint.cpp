/*
 * Copies the intake table into the examinee's open-session folder, whose name comes from the SSN;
 * an SSN that cannot be converted, or a missing folder, ends the call silently.
 */
#include "posting/IntakeCheckpoint.h"

#include "core/ConversionError.h"
#include "core/SsnHelpers.h"
#include "platform/FileOps.h"
#include "posting/RegistrationTables.h"

namespace posting {

void CheckpointIntakeRecord(const core::SessionState& state, const QString& table) {
  QString folder;
  try {
    folder = state.OpenDir + core::OpenSessionFolderName(state.ExamineeSSN) + QLatin1Char('\\');
  } catch (const core::ConversionError&) {
    return;
  }
  if (platform::folderExists(folder)) CopyTableFiles(state.StationDir, folder, table);
}

}  // namespace posting
