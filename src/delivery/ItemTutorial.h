#pragma once
// The item tutorial: the instruction pages, the two practice items and the
// tutorial's own clock, shown before a new item test and by the test preview.

#include <QString>

#include "core/SessionContext.h"

class QWidget;

namespace delivery {

// What the item engine hands the tutorial; the defaults are those of a test
// started by the session driver.
struct ItemTutorialRequest {
  int tutorialKind = -1;   // 0-9; -1: chosen by state.TestFile (TutorialKindForTestFile)
  QString title;           // empty: a blank and state.TestLabel
  bool testingMode = true;  // false: the preview (the appearance options come from its settings)
  int firstPage = 0;
};

// The item tutorial TMDTPMsgForm with its pages and the two practice items of
// TU02T00. Returns when Start Test or the tutorial's time out closed it, or
// the session stopped. A missing or unreadable practice table clears
// SessionGo and throws core::ProgramTerminated.
void RunItemTutorial(core::SessionContext& session, const ItemTutorialRequest& request = {},
                     QWidget* parent = nullptr);

}  // namespace delivery
