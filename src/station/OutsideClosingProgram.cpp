/*
 * Hands the examinee to the external closing program: writes the SSN to a file, then runs the
 * program with that file's path and waits, up to the time limit from the station's settings.
 */
#include "station/OutsideClosingProgram.h"

#include "core/OutsideProgram.h"
#include "core/SettingsFile.h"
#include "core/ZoltTaSettings.h"
#include "platform/AtomicFile.h"

namespace station {

void RunOutsideClosingProgram(const core::SessionState& state) {
  const QString ssnFile = state.StationDir + QStringLiteral("SSN.DAT");
  platform::replaceFileContents(core::SettingsFile::pathIn(state.StationDir, QStringLiteral("SSN.DAT")),
                                (state.ExamineeSSN + QStringLiteral("\r\n")).toLatin1());
  QStringList arguments{ssnFile};
  // A remote station adds a second argument after the file path.
  if (state.RemoteMode) arguments.append(QStringLiteral("REMOTE"));
  core::RunOutsideProgram(state.ExeDir + QStringLiteral("StdClose.exe"), arguments,
                          core::ZoltTaSettings::in(state.WorkDir).get(core::ZoltTaSettings::OutsideProgramTimeLimit));
}

}  // namespace station
