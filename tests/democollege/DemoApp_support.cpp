// The generator draws its item pictures with QPainter, which needs a
// QGuiApplication. It is made before the first test and destroyed after the
// last one, while Qt's own statics still exist (a static owner would outlive
// them and crash at exit).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace {

class DemoApp final : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "democollege_tests";
    static char* argv[] = {name, nullptr};
    m_app = std::make_unique<QGuiApplication>(argc, argv);
  }

  void TearDown() override { m_app.reset(); }

 private:
  std::unique_ptr<QGuiApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const kDemoApp = ::testing::AddGlobalTestEnvironment(new DemoApp);

}  // namespace
