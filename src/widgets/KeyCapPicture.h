#pragma once
// Pictures of keyboard keys ("R", "Q", "ENTER", "Alt+N") for the panels and
// buttons of the keyboard-only mode, drawn rather than shipped as artwork.

#include <QPixmap>
#include <QString>

namespace widgets {

// A key cap with the label on its top face; the default size is the one the
// test dialogs' keyboard panels hold (29 x 24).
QPixmap keyCapPicture(const QString& label, QSize size = QSize(29, 24));

}  // namespace widgets
