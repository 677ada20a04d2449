/*
 * Runs the item test. It opens the test form, may run the item tutorial first, then starts the
 * test and shows the form. It also finds the folder that holds the test's content table.
 */
#include "delivery/ItemTest.h"

#include "delivery/ItemTutorial.h"
#include "delivery/MDTPViewForm.h"
#include "platform/FileOps.h"

namespace delivery {

void RunItemTest(core::SessionContext& session, bool preview, bool previewTutorial) {
  // Also checked after the tutorial, because the tutorial can stop the session.
  if (session.state.SessionGo != 1) return;
  TMDTPViewForm form(session, !preview);
  if (!form.openTest()) return;
  // In preview the caller decides whether the tutorial comes first; otherwise the form decides.
  if (preview ? previewTutorial : form.tutorialFirst()) {
    ItemTutorialRequest request;
    request.title = QStringLiteral(" ") + session.state.TestLabel;
    request.testingMode = !preview;
    request.firstPage = 0;
    RunItemTutorial(session, request);
    if (session.state.SessionGo != 1) return;
  }
  form.startTest();
  form.exec();
}

QString ItemTestContentFolder(const core::SessionState& state) {
  // ExeTestDir is tried before TestDir, and an empty folder is skipped. The folder is joined
  // directly to TestFile + ".ADT".
  for (const QString& folder : {state.ExeTestDir, state.TestDir})
    if (!folder.isEmpty() && platform::fileExists(folder + state.TestFile + QStringLiteral(".ADT"))) return folder;
  return {};
}

}  // namespace delivery
