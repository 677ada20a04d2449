// The QApplication that this program's screen tests need.

#include "WidgetsTestApplication.h"

[[maybe_unused]] static ::testing::Environment* const kIntakeApp =
    ::testing::AddGlobalTestEnvironment(new qex::testing::WidgetsTestApplication("intake_tests"));
