/*
 * Runs the bilingual screen modally only while SessionGo is 1 and kind names a known form, after
 * openTest succeeds; NuvikTestInstalled checks for a content folder.
 */
#include "delivery/NuvikTest.h"

#include "delivery/BilingualContent.h"
#include "delivery/NuvikForm.h"

namespace delivery {

void RunNuvikTest(core::SessionContext& session, int kind, bool preview) {
  if (session.state.SessionGo != 1 || kind < 0 || kind >= kBilingualFormCount) return;
  TNuvikForm form(session, kind, !preview);
  if (!form.openTest()) return;
  form.startTest();
  form.exec();
}

bool NuvikTestInstalled(const core::SessionState& state) { return !BilingualContentFolder(state).isEmpty(); }

}  // namespace delivery
