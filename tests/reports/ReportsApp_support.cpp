// The QApplication that this program's screen tests need.

#include "WidgetsTestApplication.h"

[[maybe_unused]] static ::testing::Environment* const kReportsApp =
    ::testing::AddGlobalTestEnvironment(new qex::testing::WidgetsTestApplication("reports_tests"));
