#include "station/SessionCleanUp.h"

#include "core/ConversionError.h"
#include "core/FolderHelpers.h"
#include "core/OpenTableWithRetry.h"
#include "core/SsnHelpers.h"
#include "core/ZoltCptSettings.h"
#include "platform/FileOps.h"
#include "posting/ClosingRun.h"

namespace station {
namespace {

const char* const kResponseFiles[] = {"STUDENTR", "ADDRESSR", "QUESTR",   "SCORESR",  "ASSESSR",
                                      "ESSAY",    "PLACER",   "MESSAGER", "SCANR",    "RSTUDENT",
                                      "RADDRESS", "RQUEST",   "RSCORES",  "RASSESS"};

}  // namespace

void CloseOpenSession(const core::SessionState& state) {
  if (state.ExamineeSSN.isEmpty()) return;
  QString name;
  try {
    name = core::OpenSessionFolderName(state.ExamineeSSN);
  } catch (const core::ConversionError&) {
    return;  // an ID that is no number has no open-session folder
  }
  const QString folder = state.OpenDir + name + QLatin1Char('\\');
  if (!platform::folderExists(folder)) return;
  if (state.SessionGo == 1) {
    core::DeleteFolderFiles(folder);
  } else if (!state.ActiveElsewhere) {
    // Broken off: the session waits for the examinee's next visit.
    core::ZoltCptSettings::in(folder).set(core::ZoltCptSettings::StatusActive, 0);
  }
}

void EraseStationData(core::SessionContext& session) {
  core::SessionState& state = session.state;
  // The closing step's progress window does the emptying, without being shown.
  posting::ClosingRun progress(session);
  progress.EnsureSessionTables();
  progress.EmptySessionTables();
  progress.EmptyWorkingTables();
  for (const char* name : kResponseFiles)
    platform::deleteFile(state.StationDir + QString::fromLatin1(name) + QStringLiteral(".asc"));
}

}  // namespace station
