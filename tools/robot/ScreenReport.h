#pragma once
// What the robot sees, in words, for the report of a failed step: the window
// in front with its class, objectName and caption, its visible controls and
// actions with their names and texts, the other windows, and the last
// message box.

#include <QString>
#include <QStringList>

namespace robot {

QStringList describeScreen(const QString& lastMessageText);

}  // namespace robot
