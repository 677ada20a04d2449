#pragma once
// A picture of a control as the examinee sees it on the toolbar, for the
// pages that explain the toolbar: only the control itself (no window
// background around a shaped button), made no larger than the place it is
// shown in, and sharp at the display's scale.

#include <QPixmap>
#include <QSize>

class QWidget;

namespace widgets {

// REQUIRES: control has its size; it need not be visible.
QPixmap controlPicture(QWidget* control, const QSize& fitting);

}  // namespace widgets
