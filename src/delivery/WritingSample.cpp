/*
 * Starts the writing sample on TEssayForm only while SessionGo is 1, and reports whether the
 * prompt table exists in TestDir.
 */
#include "delivery/WritingSample.h"

#include "delivery/EssayForm.h"
#include "platform/FileOps.h"

namespace delivery {

void RunWritingSample(core::SessionContext& session, const QString& testCode, int promptNumber, bool preview) {
  if (session.state.SessionGo != 1) return;
  session.state.TestCode = testCode;
  TEssayForm form(session, promptNumber, !preview);
  // The test starts only when openTest succeeds; preview is passed negated.
  if (!form.openTest()) return;
  form.startTest();
  form.exec();
}

bool WritingSampleInstalled(const core::SessionState& state) {
  return platform::fileExists(state.TestDir + QStringLiteral("Prompts.ADT"));
}

}  // namespace delivery
