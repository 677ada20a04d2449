#pragma once
// The greyed look of a disabled picture: washed out to light grey, so the
// shape stays readable but clearly not for use. The picture itself is kept
// and drawn again as it was once the control is enabled.

#include <QImage>
#include <QPixmap>

namespace widgets {

QImage greyed(const QImage& picture);
QPixmap greyed(const QPixmap& picture);

}  // namespace widgets
