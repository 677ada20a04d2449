#include "delivery/ItemTest.h"

#include "delivery/ItemTutorial.h"
#include "delivery/MDTPViewForm.h"

namespace delivery {

void RunItemTest(core::KeyGuardContext& guard, bool preview, bool previewTutorial) {
  if (guard.state.SessionGo != 1) return;
  TMDTPViewForm form(guard, !preview);
  if (!form.openTest()) return;
  if (preview ? previewTutorial : form.tutorialFirst()) {
    ItemTutorialRequest request;
    request.title = QStringLiteral(" ") + guard.state.TestLabel;
    request.testingMode = !preview;
    request.firstPage = 0;
    RunItemTutorial(guard, request);
    if (guard.state.SessionGo != 1) return;
  }
  form.startTest();
  form.exec();
}

}  // namespace delivery
