/*
 * Paints a filled box with an optional black outline, repainting whenever setLook changes either.
 */
#include "delivery/SelectionFrame.h"

#include <QPainter>

namespace delivery {

SelectionFrame::SelectionFrame(QWidget* parent) : QWidget(parent) {}

void SelectionFrame::setLook(const QColor& fill, int outline) {
  m_fill = fill;
  m_outline = outline;
  update();
}

// Style 2 is dashed and any other non-zero style solid; the rectangle shrinks a pixel so the right
// and bottom edges fall inside.
void SelectionFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_fill);
  if (m_outline == 0) return;
  QPen pen(Qt::black);
  pen.setStyle(m_outline == 2 ? Qt::DashLine : Qt::SolidLine);
  painter.setPen(pen);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace delivery
