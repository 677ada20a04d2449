#pragma once
// One cell of an answer list: a label that reports a double click with the
// item it stands for, which the list then shows.

#include <QLabel>
#include <QMouseEvent>
#include <functional>

namespace delivery {

class AnswerListCellLabel : public QLabel {
 public:
  AnswerListCellLabel(int item, QWidget* parent) : QLabel(parent), m_item(item) {}
  std::function<void(int)> onDoubleClick;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && onDoubleClick) onDoubleClick(m_item);
  }

 private:
  int m_item;
};

}  // namespace delivery
