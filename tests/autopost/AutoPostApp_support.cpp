// The QApplication that the panel's tests and the demo college's pictures need.

#include "WidgetsTestApplication.h"

[[maybe_unused]] static ::testing::Environment* const kAutoPostApp =
    ::testing::AddGlobalTestEnvironment(new qex::testing::WidgetsTestApplication("autopost_tests"));
