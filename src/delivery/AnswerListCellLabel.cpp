/*
 * The first constructor works out a cell's place, text and answered state from the item and its
 * stored answer, then hands them to the second. The second sets the geometry, a boxed 10-point
 * font and the colours.
 */
#include "delivery/AnswerListCellLabel.h"

#include "delivery/MDTPMsgFormList.h"

namespace delivery {

AnswerListCellLabel::AnswerListCellLabel(int item, int itemCount, QChar stored, const AnswerHighlight& highlight,
                                         int top, QWidget* parent)
    : AnswerListCellLabel(item, answerListCell(item, itemCount).translated(0, top), answerListCellText(item, stored),
                          stored >= QLatin1Char('1') && stored <= QLatin1Char('9'), highlight, parent) {}

AnswerListCellLabel::AnswerListCellLabel(int item, const QRect& place, const QString& text, bool answered,
                                         const AnswerHighlight& highlight, QWidget* parent)
    : QLabel(parent), m_item(item) {
  setObjectName(QStringLiteral("lblItem%1").arg(item));
  setGeometry(place);
  setText(text);
  QFont cellFont = font();
  cellFont.setPointSize(10);
  setFont(cellFont);
  setFrameShape(QFrame::Box);
  const QColor background = answered ? highlightColour(highlight.colour) : QColor(Qt::white);
  // White ink needs both an answer and textColour 1; an unanswered cell is always black on white.
  const QColor ink = answered && highlight.textColour == 1 ? QColor(Qt::white) : QColor(Qt::black);
  setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(background.name(), ink.name()));
}

}  // namespace delivery
