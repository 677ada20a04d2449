#pragma once
// The keyboard help THelpKeyboardForm for examinees who use the keyboard only:
// the page of its mode, with a working sample on the "S" page that answers to
// Space (next choice; with Shift or Ctrl the previous one) and Enter (choose
// or clear). R closes it in the keyboard-only mode, Return with the mouse.
//
// Controls (objectName): TitlePanel, lblAnswerHeading, lblAnswerText, the
// sample, btnReturn or PanelReturn.

#include "core/SessionContext.h"
#include "delivery/AnswerHighlight.h"
#include "widgets/ExamineeScreen.h"

namespace widgets {
class TitlePanel;
}

namespace delivery {

class HelpChoiceSample;

// "ZOLT Background Information" for QuestionnaireKind 0, the inventory's
// title for 1, otherwise "Help".
QString keyboardHelpTitle(int questionnaireKind, const QString& inventoryTitle);

class THelpKeyboardForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  // REQUIRES: session outlives the window.
  THelpKeyboardForm(QChar mode, const AnswerHighlight& highlight, core::SessionContext& session,
                    const QString& inventoryTitle = {}, QWidget* parent = nullptr);

  HelpChoiceSample* choiceSample() const { return m_sample; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool m_keyboardOnly;
  HelpChoiceSample* m_sample = nullptr;
  widgets::TitlePanel* TitlePanel;
};

}  // namespace delivery
