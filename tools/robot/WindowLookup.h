#pragma once
// How the robot finds what a user would see and act on: the window in front
// (the modal one if there is one), the controls in it by objectName, and the
// message box up now.

#include <QList>
#include <QString>

class QMessageBox;
class QObject;
class QWidget;

namespace robot {

// The active modal window, else the active window; nullptr when neither.
QWidget* currentWindow();

// The visible top-level windows, the current one first.
QList<QWidget*> visibleWindows();

// Whether the window is of that class (its own or a base class, with or
// without its namespace) or has that objectName.
bool windowMatches(const QWidget* window, const QString& name);

// The control or action of that objectName in the current window, or, when no
// window is current, in any visible window; nullptr when there is none.
QObject* findNamed(const QString& name);

// The widget that keys go to: the focused control of the current window, or
// the window itself.
QWidget* keyTarget();

// A message box on the screen now; nullptr when there is none.
QMessageBox* visibleMessageBox();

}  // namespace robot
