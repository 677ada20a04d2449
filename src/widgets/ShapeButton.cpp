/*
 * Draws and hit-tests a button whose outline is a rounded rectangle or an arrow pointing left or
 * right. outline() is the single source of the geometry: paintEvent fills and strokes it, and
 * hitButton tests presses against it, so a press in a corner outside the shape does nothing.
 * sizeHint and paintEvent both make room for an optional picture stacked above the caption.
 * paintEvent also narrows the caption area on the pointed side of an arrow.
 */
#include "widgets/ShapeButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "widgets/Greyed.h"

namespace widgets {

namespace {

// The corner radius as a share of the smaller side (a round-rect bias of 25).
constexpr double kCornerShare = 0.25;
// How far the arrow's point reaches into the button, as a share of its height.
constexpr double kArrowShare = 0.5;
// Vertical pixels between the picture and the caption. sizeHint and paintEvent both use it, so the
// hint fits what is drawn.
constexpr int kPictureGap = 2;

}  // namespace

ShapeButton::ShapeButton(const QString& text, Shape shape, QWidget* parent) : QAbstractButton(parent), m_shape(shape) {
  setText(text);
  // StrongFocus lets the button take focus by Tab and by click; paintEvent draws a thicker outline
  // while it has focus.
  setFocusPolicy(Qt::StrongFocus);
}

void ShapeButton::setShape(Shape shape) {
  m_shape = shape;
  update();
}

void ShapeButton::setPicture(const QPixmap& picture) {
  m_picture = picture;
  // The picture changes sizeHint, so the layout is told to ask again before the repaint.
  updateGeometry();
  update();
}

QPainterPath ShapeButton::outline() const {
  // The half-pixel inset puts a 1-pixel pen on pixel centres, and the extra pixel on the right and
  // bottom keeps the stroke inside the widget. A 100 x 30 button gives a box from (0.5, 0.5) to
  // (98.5, 28.5).
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5);
  QPainterPath path;
  if (m_shape == Shape::RoundRect) {
    // With the 98 x 28 box above, the radius is 28 * 0.25 = 7.
    const double radius = std::min(box.width(), box.height()) * kCornerShare;
    path.addRoundedRect(box, radius, radius);
    return path;
  }
  // The point's depth is half the height but never more than half the width, so a narrow arrow
  // still keeps a body; the box above gives 28 * 0.5 = 14.
  const double point = std::min(box.height() * kArrowShare, box.width() / 2);
  const double middle = box.center().y();
  // Five corners: the flat back edge, the top edge to where the point begins, the tip on the
  // middle line, then back along the bottom. The left arrow mirrors this.
  if (m_shape == Shape::RightArrow) {
    path.moveTo(box.left(), box.top());
    path.lineTo(box.right() - point, box.top());
    path.lineTo(box.right(), middle);
    path.lineTo(box.right() - point, box.bottom());
    path.lineTo(box.left(), box.bottom());
  } else {
    path.moveTo(box.right(), box.top());
    path.lineTo(box.left() + point, box.top());
    path.lineTo(box.left(), middle);
    path.lineTo(box.left() + point, box.bottom());
    path.lineTo(box.right(), box.bottom());
  }
  path.closeSubpath();
  return path;
}

bool ShapeButton::hitButton(const QPoint& pos) const { return outline().contains(QPointF(pos)); }

QSize ShapeButton::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  // The mnemonic-aware size does not count an '&' as a character; 24 x 14 is the padding around
  // the caption.
  QSize size = metrics.size(Qt::TextShowMnemonic, text()) + QSize(24, 14);
  if (!m_picture.isNull()) {
    // The picture keeps 6 pixels of margin on each side.
    size.setWidth(std::max(size.width(), m_picture.width() + 12));
    size.setHeight(size.height() + m_picture.height() + kPictureGap);
  }
  // Arrows widen by half the final height to make room for the point, so a 60 x 30 hint becomes 75
  // x 30.
  if (m_shape != Shape::RoundRect) size.setWidth(size.width() + static_cast<int>(size.height() * kArrowShare));
  return size;
}

void ShapeButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath path = outline();
  const QColor face = palette().color(QPalette::Button);
  // A checked button is drawn pressed too.
  const bool down = isDown() || isChecked();

  // The highlight shading: light at the top, the face colour below.
  QLinearGradient shading(0, 0, 0, height());
  // Pressing reverses the shading, darker at the top and the plain face at the bottom, so the
  // button looks sunk.
  shading.setColorAt(0.0, down ? face.darker(115) : face.lighter(125));
  shading.setColorAt(0.55, down ? face.darker(105) : face);
  shading.setColorAt(1.0, down ? face : face.darker(112));
  painter.fillPath(path, shading);
  painter.setPen(QPen(palette().color(QPalette::Shadow), hasFocus() ? 2.0 : 1.0));
  painter.drawPath(path);

  // The caption sits in the body of an arrow, not under its point.
  QRect body = rect();
  // Measured on the whole widget rather than outline()'s inset box, and the caption is moved by
  // only half the point.
  const int point = static_cast<int>(std::min(height() * kArrowShare, width() / 2.0));
  if (m_shape == Shape::RightArrow) body.setRight(body.right() - point / 2);
  if (m_shape == Shape::LeftArrow) body.setLeft(body.left() + point / 2);
  // A pressed caption shifts one pixel down and to the right.
  if (down) body.translate(1, 1);

  // A caption of several lines ("How to" / "Answer") is centred as a block.
  const int textHeight = fontMetrics().size(Qt::TextShowMnemonic, text()).height();
  const int pictureHeight = m_picture.isNull() ? 0 : m_picture.height() + kPictureGap;
  // The picture and the caption are centred together as one block: with a body 60 high, text 16
  // high and a picture of 20 + 2, the block starts (60 - 16 - 22) / 2 = 11 below the body's top.
  int top = body.top() + (body.height() - textHeight - pictureHeight) / 2;
  if (!m_picture.isNull()) {
    // A disabled button shows its picture passed through greyed().
    const QPixmap shown = isEnabled() ? m_picture : greyed(m_picture);
    painter.drawPixmap(body.left() + (body.width() - m_picture.width()) / 2, top, shown);
    top += pictureHeight;
  }
  // initFrom copies the widget's palette and state, so drawItemText uses the disabled text colour
  // when the button is disabled.
  QStyleOption option;
  option.initFrom(this);
  style()->drawItemText(&painter, QRect(body.left(), top, body.width(), textHeight),
                        Qt::AlignCenter | Qt::TextShowMnemonic, option.palette, isEnabled(), text(),
                        QPalette::ButtonText);
}

}  // namespace widgets
