// The application object of the posting tests: a QGuiApplication, which the
// demo college's item pictures need for their fonts; the posting rules and
// the closing step run without any QApplication of widgets.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace {

class GuiTestApplication final : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
  }
  void TearDown() override { m_app.reset(); }

 private:
  char m_name[14] = "posting_tests";
  int m_argc = 1;
  char* m_argv[2] = {m_name, nullptr};
  std::unique_ptr<QGuiApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const kPostingApp = ::testing::AddGlobalTestEnvironment(new GuiTestApplication);

}  // namespace
