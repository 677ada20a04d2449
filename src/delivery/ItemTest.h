#pragma once
// The item test: the current test of the session given on the item engine.

#include "core/SessionContext.h"

namespace delivery {

// Gives the current test (state.TestFile, TestCode, TestTime, TestLabel,
// TestNumber) on the item engine TMDTPViewForm. The test record TEMPTEST in
// StationDir was prepared by the registration step. preview: the preview
// picker's mode (no record is kept); previewTutorial: the preview asked for
// the tutorial first.
void RunItemTest(core::SessionContext& session, bool preview = false, bool previewTutorial = false);

// The folder holding the content table of state.TestFile (TestFile + ".ADT"):
// ExeTestDir, else TestDir; empty when the test is not installed.
QString ItemTestContentFolder(const core::SessionState& state);

}  // namespace delivery
