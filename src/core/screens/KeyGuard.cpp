/*
 * Filters examinee key-downs. HandleExamineeKey consumes the Ctrl+Shift+1 chord, any key with Alt
 * held, and the two print keys, and lets every other key through to the screen. After the chord,
 * CheckAdministratorCombination asks for the combination. When it is accepted,
 * RunAdministratorExit branches first on AdminExitMode, then on SessionPhase, to a question, the
 * exit options or a terminate prompt. The paths in ApplyAdminExitChoice that end the visit clear
 * SessionGo, which the screens watch. makeKeyGuard captures the context by reference, so the
 * context must outlive the guard.
 */
#include "core/screens/KeyGuard.h"

#include "core/MessageBoxes.h"
#include "core/screens/PWForm.h"
#include "widgets/VisitLockDown.h"

namespace core {
namespace {

using core::MessageAnswer;
using core::MessageBoxes;
using core::MessageButtons;

// The chord is matched on the virtual key rather than the typed character, so Shift changing the
// character of the key does not matter.
constexpr int kVirtualKeyOne = 0x31;
constexpr int kVirtualKeyPrint = 0x2A;
constexpr int kVirtualKeySnapshot = 0x2C;

// The verification screen waits for the administrator's word.
constexpr int kAdminExitVerification = 2;
// Testing is over and the finish message waits for the administrator.
constexpr int kAdminExitTestingOver = 3;

bool isAdministratorChord(const widgets::ExamineeKey& key) {
  return key.virtualKey == kVirtualKeyOne && key.has(Qt::ControlModifier) && key.has(Qt::ShiftModifier);
}

void askVerificationProceed(SessionState& state) {
  // Yes sets AdminProceed and No stops the session by clearing SessionGo; Cancel or closing the
  // box leaves both flags as they were.
  switch (MessageBoxes::confirm(QStringLiteral("Proceed?"), MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
      state.AdminProceed = true;
      break;
    case MessageAnswer::No:
      state.SessionGo = 0;
      break;
    default:
      break;
  }
}

void offerExitOptions(SessionContext& context) {
  // The form is told whether SessionPhase is 3; a rejected form applies no choice, so the session
  // goes on untouched.
  TTerminateTestForm form(context.state.SessionPhase == 3);
  if (form.exec() == QDialog::Accepted) ApplyAdminExitChoice(form.choice(), context);
}

}  // namespace

void ApplyAdminExitChoice(AdminExitChoice choice, SessionContext& context) {
  SessionState& state = context.state;
  switch (choice) {
    case AdminExitChoice::Terminate:
      // Terminate returns before the shared SessionGo reset below, leaving the stop entirely to
      // TerminateSessionKeepOpen.
      TerminateSessionKeepOpen(state, context.termination);
      return;
    case AdminExitChoice::ContinueSession:
      state.SkipToNextTest = true;
      break;
    case AdminExitChoice::CloseSession:
      state.CloseSession = true;
      break;
    case AdminExitChoice::ReturnToTestSelection:
      state.ReturnToTestSelection = true;
      break;
  }
  // Each of the other three choices sets its own flag and then stops the current visit here.
  state.SessionGo = 0;
}

void RunAdministratorExit(SessionContext& context) {
  SessionState& state = context.state;
  // AdminExitMode is tested before SessionPhase, so modes 2 and 3 win whatever the phase; e.g.
  // mode 0 in phase 2 reaches the exit options, while mode 0 in phase 1 gets only the terminate
  // question.
  if (state.AdminExitMode == kAdminExitVerification) {
    askVerificationProceed(state);
  } else if (state.AdminExitMode == kAdminExitTestingOver) {
    state.SessionGo = 0;
    // The visit stops with both follow-on flags cleared, so neither a new login nor a next
    // examinee is set up.
    state.ReenterLogin = false;
    state.NextExaminee = false;
  } else if (state.SessionPhase == 2 || state.SessionPhase == 3) {
    offerExitOptions(context);
  } else if (MessageBoxes::confirm(QStringLiteral("Terminate session?")) == MessageAnswer::Yes) {
    TerminateSessionKeepOpen(state, context.termination);
  }
}

bool HandleExamineeKey(const widgets::ExamineeKey& key, SessionContext& context) {
  if (isAdministratorChord(key)) {
    // The administrator's dialogs run with the keyboard and pointer let go.
    const widgets::VisitLockDown::Suspension administrator;
    if (CheckAdministratorCombination(context.state.WorkDir)) RunAdministratorExit(context);
    return true;
  }
  // Any key pressed with Alt held is refused, whatever the key.
  if (key.has(Qt::AltModifier)) {
    MessageBoxes::warning(QStringLiteral("Alt is disabled"));
    return true;
  }
  if (key.virtualKey == kVirtualKeyPrint || key.virtualKey == kVirtualKeySnapshot) {
    MessageBoxes::warning(QStringLiteral("Print Screen is disabled"));
    return true;
  }
  return false;
}

widgets::KeyGuard makeKeyGuard(SessionContext& context) {
  // The lambda holds a reference to context, which every screen holding the guard relies on.
  return [&context](const widgets::ExamineeKey& key) { return HandleExamineeKey(key, context); };
}

}  // namespace core
