#pragma once
// The filled box behind a chosen response, drawn with the outline the
// appearance options ask for (0 none, 1 solid, 2 dashed): on the item screen
// and in the help window's working sample.

#include <QColor>
#include <QWidget>

namespace delivery {

class SelectionFrame : public QWidget {
 public:
  explicit SelectionFrame(QWidget* parent = nullptr);
  void setLook(const QColor& fill, int outline);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_fill;
  int m_outline = 0;
};

}  // namespace delivery
