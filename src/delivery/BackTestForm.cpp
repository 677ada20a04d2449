/*
 * Reuses the quit dialog with go-back and end captions. It then empties the first and third labels
 * and turns the second into the single rich-text question.
 */
#include "delivery/BackTestForm.h"

#include <QLabel>

namespace delivery {

TBackTestForm::TBackTestForm(const core::SessionState& state, QWidget* parent)
    : TQuitTestForm(state,
                    Captions{QStringLiteral("&Go back"), QStringLiteral("Go back"),
                             QStringLiteral("          Return to test"), QStringLiteral("&End the test"),
                             QStringLiteral("End theTest"), QStringLiteral("         Quit the test")},
                    parent) {
  setObjectName(QStringLiteral("BackTestForm"));
  Label1->clear();
  Label3->clear();
  QFont font(QStringLiteral("Microsoft Sans Serif"));
  font.setPointSize(10);
  Label2->setFont(font);
  Label2->setTextFormat(Qt::RichText);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Rich text collapses ordinary leading spaces, so the indent is written as non-breaking spaces.
  Label2->setText(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Do you want to <u>end</u> the test or "
                                 "<u>go back</u> to the test?"));
  Label2->setGeometry(1, 63, 329, 17);
  Label2->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool ConfirmEndOrBack(const core::SessionState& state, QWidget* parent, const QuitDialogUse& use) {
  TBackTestForm form(state, parent);
  form.applyUse(use);
  // applyUse runs before exec so that the use shapes the dialog while it is shown. The answer
  // comes from QuitChosen, not from exec's return code.
  form.exec();
  return form.QuitChosen();
}

}  // namespace delivery
