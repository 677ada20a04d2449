// The QApplication the compiler (text layout) and the passage screen's pictures need.

#include "WidgetsTestApplication.h"

[[maybe_unused]] static ::testing::Environment* const kPassagecApp =
    ::testing::AddGlobalTestEnvironment(new qex::testing::WidgetsTestApplication("passagec_tests"));
