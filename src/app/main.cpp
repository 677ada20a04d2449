// qex: the testing station program.

#include <QApplication>
#include <cstdio>

#include "station/MainForm.h"
#include "platform/HostConfig.h"
#include "robot/Robot.h"
#include "widgets/MessageBoxes.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qex"));
  QApplication::setApplicationDisplayName(widgets::applicationTitle());
  QApplication::setApplicationVersion(QStringLiteral("1.0"));

  try {
    platform::HostConfig::current();
  } catch (const platform::HostConfigError& e) {
    std::fprintf(stderr, "qex: host settings: %s\n", e.what());
    return 2;
  }

  // A script in QEX_ROBOT_SCRIPT plays the proctor and examinee (tests, the
  // headless demo); it must start before the first window and timer.
  const auto robot = robot::Robot::startFromEnvironment();

  QStringList parameters = QApplication::arguments();
  parameters.removeFirst();
  core::TMainForm mainForm(parameters);
  if (!mainForm.FormCreate()) return mainForm.exitCode();
  QObject::connect(&mainForm, &core::TMainForm::programEnded, &app, &QApplication::exit, Qt::QueuedConnection);
  return app.exec();
}
