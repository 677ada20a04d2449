#include "delivery/AnswerListCellLabel.h"

#include "delivery/MDTPMsgFormList.h"

namespace delivery {

AnswerListCellLabel::AnswerListCellLabel(int item, int itemCount, QChar stored, const AnswerHighlight& highlight,
                                         int top, QWidget* parent)
    : QLabel(parent), m_item(item) {
  setObjectName(QStringLiteral("lblItem%1").arg(item));
  setGeometry(answerListCell(item, itemCount).translated(0, top));
  setText(answerListCellText(item, stored));
  QFont cellFont = font();
  cellFont.setPointSize(10);
  setFont(cellFont);
  setFrameShape(QFrame::Box);
  const bool answered = stored >= QLatin1Char('1') && stored <= QLatin1Char('9');
  const QColor background = answered ? highlightColour(highlight.colour) : QColor(Qt::white);
  const QColor text = answered && highlight.textColour == 1 ? QColor(Qt::white) : QColor(Qt::black);
  setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(background.name(), text.name()));
}

}  // namespace delivery
