#include "station/SessionDriver.h"

#include "core/MessageScreen.h"
#include "intake/CourseSelection.h"
#include "intake/LoginScreens.h"
#include "platform/Clock.h"
#include "posting/AddDataForm.h"
#include "station/ClosingSequence.h"
#include "station/IntakeScreens.h"
#include "station/NotAvailable.h"
#include "station/NuvikAtb.h"
#include "station/OutsideClosingProgram.h"
#include "station/RegistrationStep.h"
#include "station/SessionCleanUp.h"
#include "station/SessionDataSending.h"
#include "station/TestDispatch.h"

namespace station {
namespace {

constexpr int kWelcomeAndFinish = 1;
constexpr int kIntake = 2;

bool going(const core::SessionState& state) { return state.SessionGo == 1; }

bool showMessage(core::KeyGuardContext& guard, int number, bool after, bool mayProceed = true) {
  core::MessagePage page;
  page.kind = core::MessageScreenKind::TablePage;
  page.number = number;
  page.after = after;
  page.mayProceed = mayProceed;
  return core::ShowMessageScreen(page, guard);
}

void showFixedMessage(core::KeyGuardContext& guard, const QString& text, int number, bool after, bool mayProceed) {
  core::MessagePage page;
  page.kind = core::MessageScreenKind::FixedText;
  page.number = number;
  page.after = after;
  page.mayProceed = mayProceed;
  page.fixedText = text;
  core::ShowMessageScreen(page, guard);
}

// A remote station's archive of the examinee's data, to a floppy or the FTP server.
void RunRemoteExport(core::KeyGuardContext&) { ShowNotAvailable(QStringLiteral("The remote data export")); }

void identify(core::KeyGuardContext& guard) {
  core::SessionState& state = guard.state;
  state.ReenterLogin = false;
  do {
    if ((state.LoginAtStation || state.ReenterLogin) && going(state)) {
      state.NextExaminee = false;
      intake::ShowNameScreen(guard);
      if (going(state)) intake::ShowIdLoginScreen(guard);
    }
    if (state.ShowVerifyScreen && !state.AutoPostMode && going(state)) intake::ShowVerificationScreen(guard);
  } while (state.ReenterLogin && going(state));
}

bool intakeScreensAsked(const core::SessionState& state) {
  return (state.ShowIdScreen && !state.IdScreenDone) || (state.ShowEmailScreen && !state.EmailDone) ||
         (state.AskAddress && !state.AddressDone) || (state.AskQuestionnaire && !state.QuestionnaireDone);
}

void runIntakeScreens(core::KeyGuardContext& guard) {
  core::SessionState& state = guard.state;
  if (state.ShowDisclosureScreen && !state.DisclosureDone && going(state)) ShowDisclosureScreen(guard);
  if (state.ShowIdScreen && !state.IdScreenDone && going(state)) ShowIdScreen(guard);
  if (state.ShowEmailScreen && !state.EmailDone && going(state)) ShowEmailScreen(guard);
  if (state.ShowCourseSelection && going(state)) intake::ShowCourseSelection(guard);
  if (state.AskAddress && !state.AddressDone && going(state)) {
    ShowAddressScreen(guard, true);
    if (going(state)) state.AddressDone = true;
  }
  if (state.AutoPostMode && !state.AskAddress && !state.AddressDone && going(state)) {
    ShowAddressScreen(guard, false);
    if (going(state)) state.AddressDone = true;
  }
  if (state.AskQuestionnaire && !state.QuestionnaireDone && going(state)) {
    state.QuestionnaireKind = 0;
    ShowQuestionnaire(guard);
    if (going(state)) state.QuestionnaireDone = true;
  }
}

void showFinishMessage(core::KeyGuardContext& guard, const SessionWindow& window) {
  core::SessionState& state = guard.state;
  if (state.LoginAtStation && state.NextExaminee) {
    if (state.ShowMessages && going(state)) showMessage(guard, kWelcomeAndFinish, true);
    return;
  }
  const bool mayProceed = FinishMayProceed(state, window);
  const bool shown = state.ShowMessages && showMessage(guard, kWelcomeAndFinish, true, mayProceed);
  if (!shown) showFixedMessage(guard, QString::fromLatin1(kFinishedText), kWelcomeAndFinish, true, mayProceed);
}

}  // namespace

bool FinishMayProceed(const core::SessionState& state, const SessionWindow& window) {
  return window.oneExamineeStart || (state.AutoPostMode && !window.autoPostStopBetweenExaminees);
}

bool RunExamineeSession(core::KeyGuardContext& guard, const SessionWindow& window) {
  core::SessionState& state = guard.state;
  bool scoresSent = false;

  state.TestDate = platform::Clock::current().now().date();
  if (state.MultiExamineeStation && !state.AutoPostMode && window.showExamineeWindow) window.showExamineeWindow();

  state.SessionPhase = 0;
  state.AdminExitMode = 0;
  state.NuvikAtbActive = false;
  if (state.RemoteMode) LoadNuvikAtbSettings(guard);

  identify(guard);
  if (going(state)) state.NextExaminee = !state.StopBetweenExaminees;
  if (going(state)) posting::TAddDataForm(state, guard).SelectExamineeOptions();
  if (going(state)) RunRegistrationStep(guard, 0);
  if (state.AutoPostMode && going(state)) {
    SendSessionData(guard, 4);
    scoresSent = true;
  }

  state.SessionPhase = 1;
  if (state.LoginAtStation && state.ShowMessages && going(state)) showMessage(guard, kWelcomeAndFinish, false);
  if (intakeScreensAsked(state) && going(state) && state.NewRegistration && state.ShowMessages)
    showMessage(guard, kIntake, false);
  runIntakeScreens(guard);
  if ((state.ShowIdScreen || state.AskAddress || state.AskQuestionnaire) && going(state) && state.NewRegistration &&
      state.ShowMessages)
    showMessage(guard, kIntake, true);
  if (going(state)) SendSessionData(guard, 0);

  state.SessionPhase = 2;
  state.AdminProceed = true;
  state.ReturnToTestSelection = false;
  state.SkipToNextTest = false;
  state.CloseSession = false;
  if (going(state)) RunTests(guard);

  state.SessionPhase = 0;
  state.AdminExitMode = 3;
  if (state.RemoteMode && going(state)) RunRemoteExport(guard);
  if (!state.CptHandOver && going(state)) {
    if (state.UseWirmSetup)
      RunOutsideClosingProgram(state);
    else
      RunClosingSequence(guard);
  }
  if (state.RemoteMode && going(state)) RunRemoteExport(guard);

  CloseOpenSession(state);
  if (window.eraseStationData) EraseStationData(guard);
  showFinishMessage(guard, window);

  if (state.MultiExamineeStation && window.showAdministratorWindow) window.showAdministratorWindow();
  return scoresSent;
}

}  // namespace station
