#pragma once
// The QApplication that a test program of screens needs, made once before its
// first test runs. Screens are drawn offscreen unless the caller chose a
// platform. A program registers it from a *_support.cpp file:
//   AddGlobalTestEnvironment(new qex::testing::WidgetsTestApplication("robot_tests"))

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace qex::testing {

class WidgetsTestApplication final : public ::testing::Environment {
 public:
  explicit WidgetsTestApplication(const char* programName) : m_name(programName) {}

  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    m_argv[0] = m_name.data();
    m_app = std::make_unique<QApplication>(m_argc, m_argv);
  }

  void TearDown() override { m_app.reset(); }

 private:
  std::string m_name;
  int m_argc = 1;
  char* m_argv[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> m_app;
};

}  // namespace qex::testing
