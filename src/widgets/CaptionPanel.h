#pragma once
// The text panels that stand in for buttons when the picture-button style is
// in force: a framed white panel with a caption ("Proceed", "Return to Test")
// and, on the keyboard variants, a picture of the key at its left. A mouse
// press on a clickable panel acts; keyboard panels only show which key to
// press.

#include <QFrame>
#include <QPixmap>

namespace widgets {

class CaptionPanel : public QFrame {
  Q_OBJECT

 public:
  enum class Look { Flat, Raised };

  explicit CaptionPanel(const QString& text = {}, Look look = Look::Flat, QWidget* parent = nullptr);

  // Shown as given: leading blanks leave room for the key picture.
  void setText(const QString& text);
  QString text() const { return m_text; }

  void setPicture(const QPixmap& picture, QPoint position);
  QPixmap picture() const { return m_picture; }

  void setClickable(bool clickable) { m_clickable = clickable; }
  bool isClickable() const { return m_clickable; }

  void setBold(bool bold);

  QSize sizeHint() const override;

 signals:
  void pressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString m_text;
  QPixmap m_picture;
  QPoint m_picturePosition;
  bool m_clickable;
};

}  // namespace widgets
