/*
 * Draws a key cap into a transparent pixmap: a grey rounded base, a lighter top face set in
 * further at the bottom to suggest the key's front edge, and the label in bold centred on that
 * face.
 */
#include "widgets/KeyCapPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace widgets {

QPixmap keyCapPicture(const QString& label, QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  // Inset by half a pixel so that the 1-pixel antialiased outline falls on whole pixels instead of
  // being spread over two.
  const QRectF body = QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
  QPainterPath base;
  base.addRoundedRect(body, 3, 3);
  painter.fillPath(base, QColor(150, 150, 150));
  painter.setPen(QPen(QColor(60, 60, 60), 1));
  painter.drawPath(base);

  // The top face, set in from the sides and more from the bottom.
  const QRectF face = body.adjusted(3, 2, -3, -5);
  QPainterPath top;
  top.addRoundedRect(face, 2, 2);
  painter.fillPath(top, QColor(235, 235, 235));
  painter.setPen(QPen(QColor(110, 110, 110), 1));
  painter.drawPath(top);

  QFont font = painter.font();
  font.setBold(true);
  // Labels of more than one character get the smaller font; the default 29 x 24 cap has a 16-pixel
  // face, so "R" is set at 11 px and "ENTER" at 7, never below 7.
  font.setPixelSize(std::max(7, static_cast<int>(face.height() * (label.size() > 1 ? 0.45 : 0.7))));
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(face, Qt::AlignCenter, label);
  return picture;
}

}  // namespace widgets
