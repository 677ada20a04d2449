/*
 * Starts a passage test on TMainRAVKForm and tells whether its content is installed.
 */
#include "delivery/PassageTest.h"

#include "delivery/ItemTest.h"
#include "delivery/MainRAVKForm.h"

namespace delivery {

void RunPassageTest(core::SessionContext& session, int formType, int position, bool preview) {
  // Nothing runs unless SessionGo is 1 and formType lies in 0 to kPassageFormCount-1. If openTest
  // fails, the form is never started or shown.
  if (session.state.SessionGo != 1 || formType < 0 || formType >= kPassageFormCount) return;
  TMainRAVKForm form(session, formType, position, !preview);
  if (!form.openTest()) return;
  form.startTest();
  form.exec();
}

bool PassageTestInstalled(const core::SessionState& state) { return !ItemTestContentFolder(state).isEmpty(); }

}  // namespace delivery
