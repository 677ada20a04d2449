/*
 * Registers a global test environment that sets up the widgets application.
 */
#include "WidgetsTestApplication.h"

[[maybe_unused]] static ::testing::Environment* const kRobotApp =
    ::testing::AddGlobalTestEnvironment(new qex::testing::WidgetsTestApplication("robot_tests"));
