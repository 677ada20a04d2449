// The application object of the maintenance tests: the dialogs need a QApplication.
#include "WidgetsTestApplication.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kMaintenanceApp =
    ::testing::AddGlobalTestEnvironment(new qex::testing::WidgetsTestApplication("maintenance_tests"));

}  // namespace
