// The QApplication that the station-core screen tests need, made once before
// the first test runs. Screens are drawn offscreen unless the caller chose a
// platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

class CoreApp final : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "core_tests";
    static char* argv[] = {name, nullptr};
    m_app = std::make_unique<QApplication>(argc, argv);
  }

  void TearDown() override { m_app.reset(); }

 private:
  std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const kCoreApp = ::testing::AddGlobalTestEnvironment(new CoreApp);

}  // namespace
