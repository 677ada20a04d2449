/*
 * Engine entry points for the passage, bilingual and writing-sample tests. Each one only shows the
 * not-installed box for the current TestFile and leaves its kind, position, code and prompt
 * arguments unused.
 */
#include "station/TestDispatchEngines.h"

#include "widgets/MessageBoxes.h"

namespace station {

void ShowTestNotInstalled(const QString& testFile) {
  widgets::MessageBoxes::information(QStringLiteral("File: ") + testFile + QStringLiteral(" is not installed"));
}

void RunPassageEngine(core::KeyGuardContext& guard, int /*kind*/, int /*position*/) {
  ShowTestNotInstalled(guard.state.TestFile);
}

void RunBilingualEngine(core::KeyGuardContext& guard, int /*kind*/) { ShowTestNotInstalled(guard.state.TestFile); }

void RunWritingSample(core::KeyGuardContext& guard, const QString& /*testCode*/, int /*promptNumber*/) {
  ShowTestNotInstalled(guard.state.TestFile);
}

}  // namespace station
