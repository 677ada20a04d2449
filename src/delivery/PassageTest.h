#pragma once
// The passage test: the current test of the session given on the passage
// engine.

#include "core/SessionContext.h"

namespace delivery {

// Gives the current test on TMainRAVKForm as form formType; position is 1 for
// the session's first passage-engine test. preview: the maintenance preview
// (nothing recorded).
void RunPassageTest(core::SessionContext& session, int formType, int position, bool preview = false);

// Whether the content table of state.TestFile is installed.
bool PassageTestInstalled(const core::SessionState& state);

}  // namespace delivery
