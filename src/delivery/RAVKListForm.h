#pragma once
// TRAVKListForm, the answer list of the passage screen: a cell per question,
// in columns by passage, section or page, reading the question's number and
// the letter of its answer, in the highlight colour when answered. A double
// click on a cell goes to that question's page; "RETURN TO TEST" keeps the
// page, its scroll position and the current question.
//
// Controls (objectName): lblItem1..lblItemN, lblHeading1..lblHeadingN,
// lblPassageCaption (HOLM reading), btnReturn.

#include <QChar>
#include <QList>
#include <QString>

#include "core/SessionContext.h"
#include "delivery/AnswerHighlight.h"
#include "delivery/PassageForms.h"

class QWidget;

namespace delivery {

struct RAVKListCell {
  int question = 0;
  int group = 1;  // passage, section or page of the question
  QChar stored;   // its character of the answers
};

struct RAVKListContent {
  const PassageForm* form = nullptr;
  bool practice = false;  // the tutorial's practice questions in one column
  AnswerHighlight highlight;
  QList<RAVKListCell> cells;
};

// "RAVK 1 Answer List" or "RAVK 1 Answer List for Tutorial".
QString ravkListTitle(const PassageForm& form, bool practice);
// "7.  B" (answer 2), "7." without an answer.
QString ravkListCellText(int shownNumber, QChar stored);

// Shows the list modally; answers the question double-clicked, 0 for Return.
int ShowRAVKList(const RAVKListContent& content, core::SessionContext& session, QWidget* parent = nullptr);

}  // namespace delivery
