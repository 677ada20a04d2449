#pragma once
// The Qt application object that event-loop tests need; made once per test
// program, on first use.

#include <QCoreApplication>

namespace platform::testing {

inline QCoreApplication& qtApp() {
  static int argc = 1;
  static char name[] = "platform_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app =
      QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
  return *app;
}

}  // namespace platform::testing
