/*
 * Opens the help windows. Each function builds its form on the stack and runs exec, so the call
 * blocks until the modal window closes. itemScreenHelpRequest prepares a request for the item
 * screens.
 */
#include "delivery/HelpScreens.h"

#include "delivery/HelpForm.h"
#include "delivery/HelpFormSample.h"
#include "delivery/KeyboardHelpForm.h"

namespace delivery {

HelpRequest itemScreenHelpRequest() {
  HelpRequest request;
  request.mode = QLatin1Char('U');
  // Mode U with question-worded Next and Back; the other fields keep HelpRequest's defaults.
  const ToolExplanations questions = toolExplanations(HelpLanguage::English, ToolWording::Questions);
  request.nextExplanation = questions.next;
  request.backExplanation = questions.back;
  return request;
}

void ShowHelpScreen(const HelpRequest& request, core::SessionContext& session, QWidget* parent) {
  THelpForm form(request, readHelpFormOptions(request, session.state), session, parent);
  form.exec();
}

void ShowKeyboardHelpScreen(QChar mode, core::SessionContext& session, const QString& inventoryTitle, QWidget* parent) {
  // The true flag selects the keyboard keys of the U and W sets, and NoCptButtons is passed as the
  // picture-button flag.
  const AnswerHighlight highlight = readHelpAppearance(mode, session.state.WorkDir, session.state.NoCptButtons, true);
  THelpKeyboardForm form(mode, highlight, session, inventoryTitle, parent);
  form.exec();
}

}  // namespace delivery
