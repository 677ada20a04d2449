#pragma once
// The demo college's writing sample: its prompt table (two pages of
// directions and two prompts, one with accented letters) in ZOLTTEST.

#include "democollege/DemoFolders.h"

namespace democollege {

// The prompt numbers a branching profile may name.
inline constexpr int kDemoEssayPromptCount = 2;

void WriteEssayPrompts(const DemoFolders& folders);

}  // namespace democollege
