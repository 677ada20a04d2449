#pragma once
// The quit dialog of the two ESL reading forms: the examinee ends the test or
// goes back to it. The window, keys, timer and explanation form are the quit
// dialog's; the question is one rich-text line with "end" and "go back"
// underlined.

#include "delivery/QuitTestForm.h"

namespace delivery {

class TBackTestForm : public TQuitTestForm {
  Q_OBJECT

 public:
  explicit TBackTestForm(const core::SessionState& state, QWidget* parent = nullptr);
};

// True to end the test, false to go back to it. The explanation forms hide
// the rich line as well.
bool ConfirmEndOrBack(const core::SessionState& state, QWidget* parent = nullptr, const QuitDialogUse& use = {});

}  // namespace delivery
