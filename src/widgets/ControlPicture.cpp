/*
 * Renders the control and its children into a transparent pixmap at twice the display ratio. It
 * then scales the pixmap down smoothly, keeping its aspect ratio, to fit the given size, and tags
 * it with the display ratio.
 */
#include "widgets/ControlPicture.h"

#include <QWidget>

namespace widgets {
namespace {

// Drawn at twice the display's resolution, so a picture made smaller stays sharp.
constexpr qreal kOversampling = 2.0;

}  // namespace

QPixmap controlPicture(QWidget* control, const QSize& fitting) {
  const qreal ratio = control->devicePixelRatioF() * kOversampling;
  QPixmap drawn(control->size() * ratio);
  drawn.setDevicePixelRatio(ratio);
  drawn.fill(Qt::transparent);
  control->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);

  QSize shown = control->size();
  // The picture is only shrunk: a 200 x 50 control fitting 100 x 100 becomes 100 x 25, and smaller
  // controls keep their own size.
  if (shown.width() > fitting.width() || shown.height() > fitting.height()) shown.scale(fitting, Qt::KeepAspectRatio);
  const qreal displayRatio = control->devicePixelRatioF();
  QPixmap picture = drawn.scaled(shown * displayRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  picture.setDevicePixelRatio(displayRatio);
  return picture;
}

}  // namespace widgets
