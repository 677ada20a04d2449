#pragma once
// One cell of an answer list: the item's number, "Answered" on the highlight
// colour when it holds an answer, a box around it; it reports a double click
// with the item it stands for, which the list then shows.

#include <QLabel>
#include <QMouseEvent>
#include <functional>

#include "delivery/AnswerHighlight.h"

namespace delivery {

class AnswerListCellLabel : public QLabel {
 public:
  // stored: the item's character of the answers; top: where the cells begin.
  AnswerListCellLabel(int item, int itemCount, QChar stored, const AnswerHighlight& highlight, int top,
                      QWidget* parent);
  // A cell of another list's layout (the passage screen's): its place and text given.
  AnswerListCellLabel(int item, const QRect& place, const QString& text, bool answered, const AnswerHighlight& highlight,
                      QWidget* parent);
  std::function<void(int)> onDoubleClick;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && onDoubleClick) onDoubleClick(m_item);
  }

 private:
  int m_item;
};

}  // namespace delivery
