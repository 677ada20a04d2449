/*
 * Decides remote mode at start-up from the program folder, the command line and the kind of drive
 * the program runs from.
 */
#include "core/StartUpRemoteMode.h"

#include "platform/DrivePath.h"
#include "platform/FileError.h"

namespace core {

bool IsRemoteCandidate(const QString& exeDir, const QStringList& parameters) {
  const QString folder = exeDir.toUpper();
  // Whole-path comparison after upper-casing, so a folder without its trailing backslash does not
  // match.
  if (folder == QStringLiteral("C:\\ZOLTCPT\\") || folder == QStringLiteral("C:\\QEXREMOT\\")) return true;
  return parameters.size() == 1 && parameters.first().toUpper() == QStringLiteral("REMOTE");
}

bool RunsFromCdRom(const QString& exeDir) {
  try {
    return platform::driveKind(exeDir) == platform::DriveKind::CdRom;
  } catch (const platform::FileError&) {
    return false;
  }
}

bool StartsInRemoteMode(const QString& exeDir, const QStringList& parameters) {
  return IsRemoteCandidate(exeDir, parameters) || RunsFromCdRom(exeDir);
}

}  // namespace core
