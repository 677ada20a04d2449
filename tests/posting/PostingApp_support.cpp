// The QApplication that this program's screen tests need.

#include "WidgetsTestApplication.h"

[[maybe_unused]] static ::testing::Environment* const kPostingApp =
    ::testing::AddGlobalTestEnvironment(new qex::testing::WidgetsTestApplication("posting_tests"));
