/*
 * Drives one examinee visit through fixed phases and records each in SessionPhase: 0 for
 * identification and registration, 1 for intake, 2 for tests, and 0 again for closing. Each step
 * is guarded by SessionGo, so once any step drops it every later step is skipped.
 * CloseOpenSession, the optional erase and the finish message run in every case. Message screens
 * come from the college's message table by number, and the finish page falls back to a fixed text.
 * What the main window contributes arrives as SessionWindow callbacks, and each is called only
 * when set.
 */
#include "station/SessionDriver.h"

#include "core/screens/MessageScreen.h"
#include "intake/CourseSelection.h"
#include "intake/LoginScreens.h"
#include "intake/RegistrationScreens.h"
#include "platform/Clock.h"
#include "posting/AddDataForm.h"
#include "station/ClosingSequence.h"
#include "station/IntakeScreens.h"
#include "station/NuvikAtb.h"
#include "station/OutsideClosingProgram.h"
#include "station/RegistrationStep.h"
#include "station/SessionCleanUp.h"
#include "station/SessionDataSending.h"
#include "station/TestDispatch.h"

namespace station {
namespace {

// Message-table page numbers: page 1 serves as the welcome (before) and the finish (after), and
// page 2 frames the intake screens.
constexpr int kWelcomeAndFinish = 1;
constexpr int kIntake = 2;

bool going(const core::SessionState& state) { return state.SessionGo == 1; }

// Answers what ShowMessageScreen answers. showFinishMessage takes false to mean no page was shown
// and shows the fixed text instead.
bool showMessage(core::SessionContext& session, int number, bool after, bool mayProceed = true) {
  core::MessagePage page;
  page.kind = core::MessageScreenKind::TablePage;
  page.number = number;
  page.after = after;
  page.mayProceed = mayProceed;
  return core::ShowMessageScreen(page, session);
}

void showFixedMessage(core::SessionContext& session, const QString& text, int number, bool after, bool mayProceed) {
  core::MessagePage page;
  page.kind = core::MessageScreenKind::FixedText;
  page.number = number;
  page.after = after;
  page.mayProceed = mayProceed;
  page.fixedText = text;
  core::ShowMessageScreen(page, session);
}

// A remote station's archive of the examinee's data, to a floppy or the FTP server.
void RunRemoteExport(const SessionWindow& window, bool afterClosing) {
  if (window.remoteExport) window.remoteExport(afterClosing);
}

// True when any of the ID, e-mail, address or questionnaire screens is enabled and not yet done.
// The disclosure screen and course selection do not count.
bool intakeScreensAsked(const core::SessionState& state) {
  return (state.ShowIdScreen && !state.IdScreenDone) || (state.ShowEmailScreen && !state.EmailDone) ||
         (state.AskAddress && !state.AddressDone) || (state.AskQuestionnaire && !state.QuestionnaireDone);
}

// The address and the questionnaire are marked done only when SessionGo still holds after them, so
// a screen that was broken off is asked again on a later call. Course selection has no done flag
// and runs on every call.
void runIntakeScreens(core::SessionContext& session, const SessionWindow& window) {
  core::SessionState& state = session.state;
  if (state.ShowDisclosureScreen && !state.DisclosureDone && going(state)) ShowDisclosureScreen(session);
  if (state.ShowIdScreen && !state.IdScreenDone && going(state)) ShowIdScreen(session);
  if (state.ShowEmailScreen && !state.EmailDone && going(state)) ShowEmailScreen(session);
  if (state.ShowCourseSelection && going(state)) intake::ShowCourseSelection(session);
  if (state.AskAddress && !state.AddressDone && going(state)) {
    ShowAddressScreen(session, true);
    if (going(state)) state.AddressDone = true;
  }
  // In auto-post mode without the address question, the intake address step runs once with false
  // and the downloaded record's address.
  if (state.AutoPostMode && !state.AskAddress && !state.AddressDone && going(state)) {
    intake::ShowAddressScreen(session, false, window.importedAddress);
    if (going(state)) state.AddressDone = true;
  }
  if (state.AskQuestionnaire && !state.QuestionnaireDone && going(state)) {
    // QuestionnaireKind is reset to 0 first. sendTestData merges the 4,4 data only when the kind
    // is 4.
    state.QuestionnaireKind = 0;
    ShowQuestionnaire(session);
    if (going(state)) state.QuestionnaireDone = true;
  }
}

void showFinishMessage(core::SessionContext& session, const SessionWindow& window) {
  core::SessionState& state = session.state;
  // A station that logs in the next examinee shows only the college's finish page, and only while
  // SessionGo holds. This path has no fixed-text fallback.
  if (state.LoginAtStation && state.NextExaminee) {
    if (state.ShowMessages && going(state)) showMessage(session, kWelcomeAndFinish, true);
    return;
  }
  const bool mayProceed = FinishMayProceed(state, window);
  // When messages are off or the table page is not shown, kFinishedText is shown with the same
  // mayProceed, even after SessionGo has dropped.
  const bool shown = state.ShowMessages && showMessage(session, kWelcomeAndFinish, true, mayProceed);
  if (!shown) showFixedMessage(session, QString::fromLatin1(kFinishedText), kWelcomeAndFinish, true, mayProceed);
}

}  // namespace

void IdentifyExaminee(core::SessionContext& session, bool showVerification) {
  core::SessionState& state = session.state;
  // ReenterLogin is cleared first, so the loop runs once unless the verification screen sets it
  // again. While it is set, the name and ID screens are shown even without LoginAtStation.
  state.ReenterLogin = false;
  do {
    if ((state.LoginAtStation || state.ReenterLogin) && going(state)) {
      state.NextExaminee = false;
      intake::ShowNameScreen(session);
      if (going(state)) intake::ShowIdLoginScreen(session);
    }
    if (showVerification && going(state)) intake::ShowVerificationScreen(session);
  } while (state.ReenterLogin && going(state));
}

bool FinishMayProceed(const core::SessionState& state, const SessionWindow& window) {
  // Example: a normal start in auto-post mode with Stop Between Examinees unchecked answers true;
  // with the box checked it answers false.
  return window.oneExamineeStart || (state.AutoPostMode && !window.autoPostStopBetweenExaminees);
}

bool RunExamineeSession(core::SessionContext& session, const SessionWindow& window) {
  core::SessionState& state = session.state;
  bool scoresSent = false;

  // The test date is taken at the start of each visit, before the registration step checks the
  // testing period against it.
  state.TestDate = platform::Clock::current().now().date();
  session.visitPeriods.reset();
  // Every visit's screens stand on the backdrop, a one-examinee start's too:
  // an examinee never sees the desktop behind them.
  if (!state.AutoPostMode && window.showExamineeWindow) window.showExamineeWindow();

  state.SessionPhase = 0;
  state.AdminExitMode = 0;
  state.NuvikAtbActive = false;
  if (state.RemoteMode) LoadNuvikAtbSettings(session);

  // A downloaded examinee has confirmed the identity before the import.
  IdentifyExaminee(session, state.ShowVerifyScreen && !state.AutoPostMode);
  // NextExaminee is set only after identification, because the name screen clears it.
  if (going(state)) state.NextExaminee = !state.StopBetweenExaminees;
  // The options are chosen through a module that lives only for this statement.
  if (going(state)) posting::TAddDataForm(state, session).SelectExamineeOptions();
  if (going(state)) RunRegistrationStep(session, 0);
  // Only auto-post mode posts the downloaded scores, right after registration. This is the only
  // place that makes the visit answer true.
  if (state.AutoPostMode && going(state)) {
    SendSessionData(session, core::SessionDataKind::ReturnedScores);
    scoresSent = true;
  }

  state.SessionPhase = 1;
  if (state.LoginAtStation && state.ShowMessages && going(state)) showMessage(session, kWelcomeAndFinish, false);
  if (intakeScreensAsked(state) && going(state) && state.NewRegistration && state.ShowMessages)
    showMessage(session, kIntake, false);
  runIntakeScreens(session, window);
  // The closing intake message uses a looser test than the opening one: it ignores the done flags
  // and the e-mail screen.
  if ((state.ShowIdScreen || state.AskAddress || state.AskQuestionnaire) && going(state) && state.NewRegistration &&
      state.ShowMessages)
    showMessage(session, kIntake, true);
  if (going(state)) SendSessionData(session, core::SessionDataKind::StudentData);

  state.SessionPhase = 2;
  // The test loop's flags start cleared for each visit, with the administrator's proceed flag set.
  state.AdminProceed = true;
  state.ReturnToTestSelection = false;
  state.SkipToNextTest = false;
  state.CloseSession = false;
  if (going(state)) RunTests(session);

  state.SessionPhase = 0;
  state.AdminExitMode = 3;
  if (state.RemoteMode && going(state)) RunRemoteExport(window, false);
  // With CptHandOver set, the closing step is skipped. Otherwise UseWirmSetup chooses the outside
  // program over the built-in closing sequence.
  if (!state.CptHandOver && going(state)) {
    if (state.UseWirmSetup)
      RunOutsideClosingProgram(state);
    else
      RunClosingSequence(session);
  }
  if (state.RemoteMode && going(state)) RunRemoteExport(window, true);

  // These run whether or not SessionGo held: a completed visit deletes its open-session folder,
  // and a broken-off visit keeps it.
  CloseOpenSession(state);
  if (window.eraseStationData) EraseStationData(session);
  showFinishMessage(session, window);

  // Only a multi-examinee station brings back the administrator window.
  if (state.MultiExamineeStation && window.showAdministratorWindow) window.showAdministratorWindow();
  return scoresSent;
}

}  // namespace station
