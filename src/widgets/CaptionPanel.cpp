/*
 * A white framed panel paints its optional picture at a set position, then its caption
 * word-wrapped and centred in the contents rectangle. When clickable, it turns a left mouse press
 * into pressed().
 */
#include "widgets/CaptionPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace widgets {

CaptionPanel::CaptionPanel(const QString& text, Look look, QWidget* parent)
    : QFrame(parent), m_text(text), m_clickable(look == Look::Flat) {
  // Flat panels get a one-pixel plain box and start clickable; Raised panels get a two-pixel
  // raised panel and start unclickable.
  setFrameStyle(look == Look::Flat ? (QFrame::Box | QFrame::Plain) : (QFrame::Panel | QFrame::Raised));
  setLineWidth(look == Look::Flat ? 1 : 2);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  setPalette(white);
}

void CaptionPanel::setText(const QString& text) {
  m_text = text;
  updateGeometry();
  update();
}

void CaptionPanel::setPicture(const QPixmap& picture, QPoint position) {
  m_picture = picture;
  m_picturePosition = position;
  update();
}

void CaptionPanel::setBold(bool bold) {
  QFont boldFont = font();
  boldFont.setBold(bold);
  setFont(boldFont);
}

QSize CaptionPanel::sizeHint() const {
  // The size is measured with no width limit, then padded by 16 and 12. A 100 x 20 caption with a
  // 32 x 32 picture gives 116 x 44.
  const QSize text = fontMetrics().size(0, m_text);
  return {std::max(text.width(), m_picture.width()) + 16, std::max(text.height(), m_picture.height()) + 12};
}

void CaptionPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  if (!m_picture.isNull()) painter.drawPixmap(m_picturePosition, m_picture);
  // The disabled text colour is used while the panel is disabled.
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, m_text);
}

void CaptionPanel::mousePressEvent(QMouseEvent* event) {
  // Other presses, and any press on a panel that is not clickable, go to QFrame.
  if (m_clickable && event->button() == Qt::LeftButton) {
    emit pressed();
    return;
  }
  QFrame::mousePressEvent(event);
}

}  // namespace widgets
