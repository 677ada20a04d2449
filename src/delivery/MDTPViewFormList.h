#pragma once
// TMDTPListForm, "VUVU Answer List": which items of the item test hold an
// answer, in columns of 8 (tests under 41 items) or 10, and a way to jump to
// any item: a double click on its cell, or in the keyboard-only mode its
// number in the "Go to" box and Enter. R (keyboard-only) or Return to Test
// goes back.
//
// Controls (objectName): lblItem1..lblItemN, lblExplanation, btnReturn,
// edGoTo with its label lblGoTo.

#include <QString>

#include "core/SessionContext.h"
#include "delivery/AnswerHighlight.h"

class QWidget;

namespace delivery {

// The list window's width and its left edges for the columns a test needs.
struct AnswerListFrame {
  int columns;
  int width;
  int textLeft;
  int returnLeft;
};
AnswerListFrame answerListFrame(int itemCount);

// Shows the list modally with the current item preset; answers the item
// chosen (possibly one without a row, typed in the "Go to" box), or 0 when
// the examinee went back without choosing.
int ShowItemAnswerList(const QString& responses, int itemCount, int currentItem, const AnswerHighlight& highlight,
                       core::SessionContext& session, QWidget* parent = nullptr);

}  // namespace delivery
