/*
 * A picture-only button painted by hand: it sizes itself to its picture, centres it, shifts it one
 * pixel down and right while pressed and greys it when disabled. The mouse handlers pass events to
 * QAbstractButton only while mouse input is enabled.
 */
#include "widgets/PictureButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/Greyed.h"

namespace widgets {

PictureButton::PictureButton(const QPixmap& picture, QWidget* parent) : QAbstractButton(parent) {
  setPicture(picture);
  // The button never takes keyboard focus, so pressing it leaves the focus on the screen's fields.
  setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setPicture(const QPixmap& picture) {
  m_picture = picture;
  updateGeometry();
  update();
}

// Without a picture, the toolbar picture size is suggested.
QSize PictureButton::sizeHint() const { return m_picture.isNull() ? QSize(45, 40) : m_picture.size(); }

void PictureButton::paintEvent(QPaintEvent*) {
  if (m_picture.isNull()) return;
  QPainter painter(this);
  const QPoint at((width() - m_picture.width()) / 2 + (isDown() ? 1 : 0),
                  (height() - m_picture.height()) / 2 + (isDown() ? 1 : 0));
  // The greyed copy is made on each paint and never stored, so m_picture stays the original.
  painter.drawPixmap(at, isEnabled() ? m_picture : greyed(m_picture));
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  if (m_mouseEnabled) {
    QAbstractButton::mousePressEvent(event);
  } else {
    // Ignored, the event passes on to the parent widget and the button neither presses nor clicks.
    event->ignore();
  }
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  if (m_mouseEnabled) {
    QAbstractButton::mouseReleaseEvent(event);
  } else {
    event->ignore();
  }
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (m_mouseEnabled) {
    QAbstractButton::mouseDoubleClickEvent(event);
  } else {
    event->ignore();
  }
}

}  // namespace widgets
