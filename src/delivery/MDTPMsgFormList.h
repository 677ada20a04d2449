#pragma once
// The item tutorial's answer list: the item answer list's cells over the two
// practice items, captioned for the tutorial and returning to it.
//
// Controls (objectName): lblExplanation, lblItem1, lblItem2, btnReturn.

#include <QRect>
#include <QString>

#include "core/SessionContext.h"
#include "delivery/AnswerHighlight.h"

class QWidget;

namespace delivery {

// The item answer list's cell of item i (from 1) for a test of itemCount items.
QRect answerListCell(int item, int itemCount);

// The cell text: "1.  Answered" when the stored answer is "1" or above, else "1.".
QString answerListCellText(int item, QChar stored);

// Shows the list modally; answers the practice item double-clicked (1 or 2),
// or 0 when the examinee returned to the tutorial.
int ShowTutorialAnswerList(const QString& practiceAnswers, int currentItem, const QString& title,
                           const AnswerHighlight& highlight, core::SessionContext& session, QWidget* parent = nullptr);

}  // namespace delivery
