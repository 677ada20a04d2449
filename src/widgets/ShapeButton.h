#pragma once
// The shaped buttons of the examinee screens: round-cornered buttons (the
// square toolbar buttons carry a picture above the caption) and arrow-shaped
// Back and Next buttons. Shaded in the button-face colour, the caption centred
// with its accelerator underlined; only a click inside the shape counts.

#include <QAbstractButton>
#include <QPainterPath>
#include <QPixmap>

namespace widgets {

class ShapeButton : public QAbstractButton {
  Q_OBJECT

 public:
  enum class Shape { RoundRect, LeftArrow, RightArrow };

  explicit ShapeButton(const QString& text, Shape shape = Shape::RoundRect, QWidget* parent = nullptr);

  Shape shape() const { return m_shape; }
  void setShape(Shape shape);
  // A picture drawn above the caption (the toolbar's Quit, Time, Help, List).
  void setPicture(const QPixmap& picture);
  QPixmap picture() const { return m_picture; }

  // The outline in widget coordinates.
  QPainterPath outline() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  Shape m_shape;
  QPixmap m_picture;
};

}  // namespace widgets
