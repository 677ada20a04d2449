#include "station/SessionCleanUp.h"

#include "core/ConversionError.h"
#include "core/FolderHelpers.h"
#include "core/OpenTableWithRetry.h"
#include "core/SsnHelpers.h"
#include "core/ZoltCptSettings.h"
#include "platform/FileOps.h"
#include "posting/AddDataForm.h"

namespace station {
namespace {

const char* const kResponseFiles[] = {"STUDENTR", "ADDRESSR", "QUESTR",   "SCORESR",  "ASSESSR",
                                      "ESSAY",    "PLACER",   "MESSAGER", "SCANR",    "RSTUDENT",
                                      "RADDRESS", "RQUEST",   "RSCORES",  "RASSESS"};

void emptyTable(const QString& folder, const QString& name) {
  core::TableComponent table(folder, name);
  if (!platform::fileExists(table.fileText())) return;
  table.options().share = xbase::ShareMode::Exclusive;
  core::OpenTableOrTerminate(table);
  table->zap();
}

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

void EmptyWorkingTables(const core::SessionState& state) {
  for (const char* name : {"ZOLTREGL", "ZOLTTSTL", "ASSETEMP", "SCORTEMP"})
    emptyTable(state.StationDir, QString::fromLatin1(name));
  const QString dayLogs = state.StationDir + QStringLiteral("DATA\\");
  for (const char* name : {"ZOLTREGD", "ZOLTTSTD"}) emptyTable(dayLogs, QString::fromLatin1(name));
}

void EraseStationData(core::KeyGuardContext& guard) {
  core::SessionState& state = guard.state;
  {
    posting::TAddDataForm module(state, guard);
    module.EnsureSessionTables();
    module.EmptySessionTables();
  }
  EmptyWorkingTables(state);
  for (const char* name : kResponseFiles)
    platform::deleteFile(state.StationDir + QString::fromLatin1(name) + QStringLiteral(".asc"));
}

}  // namespace station
