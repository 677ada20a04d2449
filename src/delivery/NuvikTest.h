#pragma once
// The bilingual test: the current test of the session given on the bilingual
// screen.

#include "core/SessionContext.h"

namespace delivery {

// Gives the current test (state.TestFile, TestTime) on TNuvikForm as kind
// 0-5. preview: the maintenance preview (nothing recorded).
void RunNuvikTest(core::SessionContext& session, int kind, bool preview = false);

// Whether the content table of state.TestFile is installed.
bool NuvikTestInstalled(const core::SessionState& state);

}  // namespace delivery
