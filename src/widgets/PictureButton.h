#pragma once
// The picture buttons of the examinee screens' second toolbar set (45 x 40
// pictures). Disabled, the picture is drawn greyed; the original is kept and
// drawn again when the button is enabled. The keyboard variants (pictures
// that carry the key names) do not react to the mouse.

#include <QAbstractButton>
#include <QPixmap>

namespace widgets {

class PictureButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit PictureButton(const QPixmap& picture = {}, QWidget* parent = nullptr);

  void setPicture(const QPixmap& picture);
  QPixmap picture() const { return m_picture; }

  // false: mouse presses are ignored; the button acts only through its
  // shortcut or click() (the keyboard-only mode).
  void setMouseEnabled(bool enabled) { m_mouseEnabled = enabled; }
  bool isMouseEnabled() const { return m_mouseEnabled; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QPixmap m_picture;
  bool m_mouseEnabled = true;
};

}  // namespace widgets
