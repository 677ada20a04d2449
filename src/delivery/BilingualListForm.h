#pragma once
// The answer sheet of the XOV tests: the answer list in its XOV use, captioned
// "XOV - Spanish Answer Sheet", without the header strip: ten cells a column,
// each the question's number and the letter of its answer, the answered ones
// in the highlight colour and the current question in the system's selection
// colours, under an explanation in the examinee's language. A double click
// on a cell goes to that question.
//
// Controls (objectName): lblItem<question>, lblExplanation, btnReturn.

#include <QChar>
#include <QList>
#include <QString>

#include "core/SessionContext.h"
#include "delivery/AnswerHighlight.h"

class QWidget;

namespace delivery {

struct BilingualListCell {
  int question = 0;
  QChar stored;
};

struct BilingualListContent {
  bool spanish = false;
  AnswerHighlight highlight;
  int current = 0;  // the current question
  QList<BilingualListCell> cells;
};

// "7.   a" (answer 1), "10.  d", "100. b"; "7." without an answer.
QString bilingualListCellText(int question, QChar stored);

// Shows the sheet modally; answers the question double-clicked, 0 for Return.
int ShowBilingualList(const BilingualListContent& content, core::SessionContext& session, QWidget* parent = nullptr);

}  // namespace delivery
