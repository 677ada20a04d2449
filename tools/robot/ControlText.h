#pragma once
// What a control shows a user, as the robot reads and reports it. Entries
// that hide what is typed (passwords) never give their text away.

#include <QString>

class QObject;

namespace robot {

// The text the control shows: a label's plain text, an entry's contents, a
// button's caption, a combo box's current item, a window's caption.
QString controlText(const QObject* control);

// Whether the control masks what is typed into it.
bool hidesInput(const QObject* control);

}  // namespace robot
