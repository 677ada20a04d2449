#pragma once
// The 45 x 40 pictures of the examinee toolbar's picture-button set, drawn
// rather than shipped as artwork. The keyboard variants carry the name of the
// key that stands for the button ("Alt+N") under the symbol.

#include <QPixmap>
#include <QString>

namespace widgets {

enum class ToolbarRole { Quit, Time, Help, List, Back, Next };

// The button's name as the screens use it in captions and control names ("Quit").
QString toolbarRoleName(ToolbarRole role);

QPixmap toolbarPicture(ToolbarRole role);
QPixmap toolbarKeyboardPicture(ToolbarRole role, const QString& keyName);

}  // namespace widgets
