#include "station/OutsideClosingProgram.h"

#include "core/SettingsFile.h"
#include "platform/AtomicFile.h"
#include "platform/RunProgram.h"

namespace station {

void RunOutsideClosingProgram(const core::SessionState& state) {
  const QString ssnFile = state.StationDir + QStringLiteral("SSN.DAT");
  platform::replaceFileContents(core::SettingsFile::pathIn(state.StationDir, QStringLiteral("SSN.DAT")),
                                (state.ExamineeSSN + QStringLiteral("\r\n")).toLatin1());
  QStringList arguments{ssnFile};
  if (state.RemoteMode) arguments.append(QStringLiteral("REMOTE"));
  platform::runAndWait(state.ExeDir + QStringLiteral("StdClose.exe"), arguments);
}

}  // namespace station
