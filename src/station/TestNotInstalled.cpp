#include "station/TestDispatchEngines.h"

#include "core/MessageBoxes.h"

namespace station {

void ShowTestNotInstalled(const QString& testFile) {
  core::MessageBoxes::information(QStringLiteral("File: ") + testFile + QStringLiteral(" is not installed"));
}

void RunPassageEngine(core::SessionContext& session, int /*kind*/, int /*position*/) {
  ShowTestNotInstalled(session.state.TestFile);
}

void RunBilingualEngine(core::SessionContext& session, int /*kind*/) { ShowTestNotInstalled(session.state.TestFile); }

void RunWritingSample(core::SessionContext& session, const QString& /*testCode*/, int /*promptNumber*/) {
  ShowTestNotInstalled(session.state.TestFile);
}

}  // namespace station
