/*
 * Paints the toolbar's button pictures at run time. Each picture starts as a white 45 x 40 pixmap
 * with a grey frame, and drawSymbol paints the role's symbol in dark blue ink inside a box the
 * caller chooses. toolbarPicture gives the symbol most of the picture, while
 * toolbarKeyboardPicture shrinks it into the upper part and writes the key name below.
 * toolbarRoleName gives the fixed English name of each role.
 */
#include "widgets/ToolbarPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace widgets {

namespace {

constexpr QSize kPictureSize(45, 40);
const QColor kInk(0, 51, 128);

// Every size follows r, which is half the smaller side of the box less one pixel for the 2.2-pixel
// pen, so the same code fits either box: a box 28 high gives r = 13, and a box 21 high gives r =
// 9.5.
void drawSymbol(QPainter& painter, ToolbarRole role, const QRectF& box) {
  painter.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  const QPointF centre = box.center();
  const double r = std::min(box.width(), box.height()) / 2 - 1;
  switch (role) {
    case ToolbarRole::Quit: {
      // A door left open.
      painter.drawRect(QRectF(centre.x() - r * 0.7, centre.y() - r, r * 1.4, r * 2));
      // The door panel is a quadrilateral hinged on the frame's left edge, with its free edge
      // drawn in to x + 0.2r and filled pale blue.
      QPainterPath door;
      door.moveTo(centre.x() - r * 0.7, centre.y() - r);
      door.lineTo(centre.x() + r * 0.2, centre.y() - r * 0.7);
      door.lineTo(centre.x() + r * 0.2, centre.y() + r * 1.0);
      door.lineTo(centre.x() - r * 0.7, centre.y() + r);
      painter.setBrush(QColor(200, 215, 235));
      painter.drawPath(door);
      break;
    }
    case ToolbarRole::Time:
      painter.drawEllipse(centre, r, r);
      // The hands point to twelve and three o'clock.
      painter.drawLine(centre, centre + QPointF(0, -r * 0.7));
      painter.drawLine(centre, centre + QPointF(r * 0.5, 0));
      break;
    case ToolbarRole::Help: {
      painter.drawEllipse(centre, r, r);
      QFont font = painter.font();
      font.setBold(true);
      // The question mark is 1.5r pixels tall, truncated to whole pixels: 19 for the large box.
      font.setPixelSize(static_cast<int>(r * 1.5));
      painter.setFont(font);
      painter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case ToolbarRole::List:
      for (int line = 0; line < 4; ++line) {
        // Four lines run from two pixels below the top of the box to two pixels above its bottom;
        // in the 28-high box that starts at 6 they lie at y = 8, 16, 24 and 32.
        const double y = box.top() + 2 + line * (box.height() - 4) / 3;
        painter.drawPoint(QPointF(centre.x() - r * 0.9, y));
        painter.drawLine(QPointF(centre.x() - r * 0.5, y), QPointF(centre.x() + r * 0.9, y));
      }
      break;
    case ToolbarRole::Back:
    case ToolbarRole::Next: {
      // direction mirrors the same seven points for Back, so both arrows share one path: a shaft
      // 0.7r thick and a head 1.8r tall whose tip touches the box edge.
      const double direction = role == ToolbarRole::Next ? 1 : -1;
      QPainterPath arrow;
      arrow.moveTo(centre.x() - direction * r, centre.y() - r * 0.35);
      arrow.lineTo(centre.x(), centre.y() - r * 0.35);
      arrow.lineTo(centre.x(), centre.y() - r * 0.9);
      arrow.lineTo(centre.x() + direction * r, centre.y());
      arrow.lineTo(centre.x(), centre.y() + r * 0.9);
      arrow.lineTo(centre.x(), centre.y() + r * 0.35);
      arrow.lineTo(centre.x() - direction * r, centre.y() + r * 0.35);
      arrow.closeSubpath();
      painter.setBrush(QColor(200, 215, 235));
      painter.drawPath(arrow);
      break;
    }
  }
}

// A white picture with a thin grey frame.
QPixmap framedPicture() {
  QPixmap picture(kPictureSize);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(QColor(128, 128, 128));
  // The last pixel row and column are width - 1 and height - 1, so the frame lies wholly inside
  // the pixmap.
  painter.drawRect(0, 0, kPictureSize.width() - 1, kPictureSize.height() - 1);
  return picture;
}

}  // namespace

QString toolbarRoleName(ToolbarRole role) {
  switch (role) {
    case ToolbarRole::Quit: return QStringLiteral("Quit");
    case ToolbarRole::Time: return QStringLiteral("Time");
    case ToolbarRole::Help: return QStringLiteral("Help");
    case ToolbarRole::List: return QStringLiteral("List");
    case ToolbarRole::Back: return QStringLiteral("Back");
    case ToolbarRole::Next: return QStringLiteral("Next");
  }
  // Reached only for a value outside the enum.
  return {};
}

QPixmap toolbarPicture(ToolbarRole role) {
  QPixmap picture = framedPicture();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The 29 x 28 box leaves 8 pixels at the left and right and 6 above and below in the 45 x 40
  // picture.
  drawSymbol(painter, role, QRectF(8, 6, 29, 28));
  return picture;
}

QPixmap toolbarKeyboardPicture(ToolbarRole role, const QString& keyName) {
  QPixmap picture = framedPicture();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The 21 x 21 box near the top frees rows 26 to 38 for the key name, which is written in
  // 10-pixel bold black and centred between the frame's sides.
  drawSymbol(painter, role, QRectF(12, 3, 21, 21));
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(10);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRectF(1, 26, kPictureSize.width() - 2.0, 12), Qt::AlignCenter, keyName);
  return picture;
}

}  // namespace widgets
