#pragma once
// The station program's start-up, one copy for the shipped `qex` and for the
// robot's program (tools/robot), which starts its robot just before the main
// window.
//
// Usage: make the QApplication, call nameApplication(), then
// runStation(parameters) and return what it answers from main().

#include <QStringList>
#include <functional>

namespace station {

// The application's name and version. No display name: Qt would append it to
// every caption the window manager shows, and the station's captions are its
// own texts.
void nameApplication();

// The exit code when the host settings cannot be read.
inline constexpr int kHostSettingsExitCode = 2;

// Reads the host settings (kHostSettingsExitCode and a line on standard error
// when they cannot be read), runs beforeMainWindow, creates the main window
// with the station parameters (the command line without the program name) and
// runs the event loop until the station ends. Answers the program's exit code.
// REQUIRES: a QApplication exists and no window has been made yet.
int runStation(const QStringList& parameters, const std::function<void()>& beforeMainWindow = {});

}  // namespace station
