// The QApplication that this program's screen tests need.

#include "WidgetsTestApplication.h"

[[maybe_unused]] static ::testing::Environment* const kE2eApp =
    ::testing::AddGlobalTestEnvironment(new qex::testing::WidgetsTestApplication("e2e_tests"));
