/*
 * Wraps the intake module's registration and questionnaire screens for the station. Each screen
 * gets a RegistrationDialogs from registrationDialogs, which sends help requests to the delivery
 * help screens and answer-required messages to a timed message. The questionnaire also gets a
 * clock message with its own title and captions.
 */
#include "station/IntakeScreens.h"

#include "delivery/HelpScreens.h"
#include "delivery/QuesErrForm.h"
#include "intake/QuestViewForm.h"
#include "intake/RegistrationScreens.h"

namespace station {
namespace {

// Help in the examinee's input mode: the keyboard help for keyboard-only
// examinees, titled after the inventory in progress.
void showHelp(core::SessionContext& session, QChar topic) {
  // Keyboard-only examinees get the keyboard help. Its title comes from QuestionnaireKindOf and is
  // empty when the kind is not known.
  if (session.state.KeyboardOnly) {
    const std::optional<intake::QuestionnaireKindInfo> kind = intake::QuestionnaireKindOf(session.state.QuestionnaireKind);
    delivery::ShowKeyboardHelpScreen(topic, session, kind ? kind->title : QString());
    return;
  }
  // Any other examinee gets the general help screen, with the topic character passed as its mode.
  delivery::HelpRequest request;
  request.mode = topic;
  delivery::ShowHelpScreen(request, session);
}

intake::RegistrationDialogs registrationDialogs(core::SessionContext& session) {
  intake::RegistrationDialogs dialogs;
  // Both callbacks hold session by reference, so the dialogs must not be used after that session
  // is gone.
  dialogs.help = [&session](QChar topic) { showHelp(session, topic); };
  dialogs.answerRequired = [&session](const QString& lines) { delivery::ShowTimedMessage(lines, session.state); };
  return dialogs;
}

}  // namespace

void ShowDisclosureScreen(core::SessionContext& session) {
  intake::ShowDisclosureScreen(session, registrationDialogs(session));
}

void ShowIdScreen(core::SessionContext& session) { intake::ShowIdScreen(session, registrationDialogs(session)); }

void ShowEmailScreen(core::SessionContext& session) { intake::ShowEmailScreen(session, registrationDialogs(session)); }

void ShowAddressScreen(core::SessionContext& session, bool show) {
  intake::ShowAddressScreen(session, show, {}, registrationDialogs(session));
}

void ShowQuestionnaire(core::SessionContext& session) {
  const intake::RegistrationDialogs dialogs = registrationDialogs(session);
  const auto clockMessage = [&session](const QString& title, const QString& lines, const QString& returnCaption) {
    delivery::TimedMessageLayout layout;
    layout.title = title;
    // The '&' makes the caption's first letter its keyboard mnemonic; the mouse caption shows the
    // same word without it.
    layout.returnCaption = QLatin1Char('&') + returnCaption;
    layout.mouseCaption = returnCaption;
    // The end of the survey stands alone, centred.
    layout.centred = lines.endsWith(QLatin1Char('\n'));
    delivery::ShowTimedMessage(lines, session.state, nullptr, layout);
  };
  // The questionnaire gets the same help and answer-required callbacks as the registration
  // screens, plus the clock message.
  intake::ShowQuestionnaire(session, {dialogs.help, dialogs.answerRequired, clockMessage});
}

}  // namespace station
