/*
 * Starts the station. Host settings are checked first, then the caller's hook runs, the screen
 * interaction is installed for as long as the main form runs, and the main form is created and its
 * event loop started.
 */
#include "station/StationProgram.h"

#include <QApplication>
#include <cstdio>

#include "platform/HostConfig.h"
#include "station/MainForm.h"
#include "station/ScreenInteraction.h"

namespace station {

void nameApplication() {
  QApplication::setApplicationName(QStringLiteral("qex"));
  QApplication::setApplicationVersion(QStringLiteral("1.0"));
}

int runStation(const QStringList& parameters, const std::function<void()>& beforeMainWindow) {
  try {
    platform::HostConfig::current();
  } catch (const platform::HostConfigError& e) {
    std::fprintf(stderr, "%s: host settings: %s\n", qPrintable(QApplication::applicationName()), e.what());
    // A host-settings failure is reported on stderr, and the program exits before any window
    // exists.
    return kHostSettingsExitCode;
  }
  if (beforeMainWindow) beforeMainWindow();

  ScreenInteraction screens;
  const core::ScopedInteraction interaction(screens);

  TMainForm mainForm(parameters);
  if (!mainForm.FormCreate()) return mainForm.exitCode();
  // The connection is queued, so a programEnded emitted before exec starts still ends the loop
  // once the loop runs.
  QObject::connect(&mainForm, &TMainForm::programEnded, qApp, &QApplication::exit, Qt::QueuedConnection);
  return QApplication::exec();
}

}  // namespace station
