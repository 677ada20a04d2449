/*
 * Builds the examinee's open-session folder path under OpenDir and copies named StationDir files
 * into it only when that folder already exists.
 */
#include "delivery/OpenSessionCopy.h"

#include "core/SsnHelpers.h"
#include "platform/FileOps.h"

namespace delivery {

QString OpenSessionFolder(const core::SessionState& state) {
  return state.OpenDir + core::OpenSessionFolderName(state.ExamineeSSN) + QLatin1Char('\\');
}

QString MakeOpenSessionCopy(const core::SessionState& state, const QStringList& fileNames) {
  // A blank OpenDir or SSN copies nothing and answers ""; the folder is never created here.
  if (state.OpenDir.isEmpty() || state.ExamineeSSN.trimmed().isEmpty()) return {};
  const QString folder = OpenSessionFolder(state);
  if (!platform::folderExists(folder)) return {};
  for (const QString& name : fileNames) platform::copyFile(state.StationDir + name, folder + name);
  return folder;
}

}  // namespace delivery
