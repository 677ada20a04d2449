/*
 * Runs one of the posting module's registration operations, chosen by kind, after reading the
 * reporting, name-check and retest settings for the current mode. A module built on the session
 * state does the work. The testing period is checked first: a refusal ends the program, and a
 * dropped SessionGo then answers false before any operation runs. Kind 0 goes through
 * registerExaminee, which skips each later operation once SessionGo drops. The Processing label
 * stays shown for the whole call and is hidden when the ProcessingLabel leaves scope.
 */
#include "station/RegistrationStep.h"

#include <QApplication>
#include <QLabel>

#include "core/OpenTableWithRetry.h"
#include "core/StdIdSettings.h"
#include "core/ZoltTaSettings.h"
#include "posting/AddDataForm.h"

namespace station {
namespace {

// The main window's "Processing" label, shown while the step works when the
// CPT options are displayed. Found by name so the step needs no window.
class ProcessingLabel {
 public:
  // Stops at the first top-level widget that has a child named lblProcessing. When no widget has
  // one, m_label stays null and neither the constructor nor the destructor touches anything.
  explicit ProcessingLabel(bool show) {
    if (!show) return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if ((m_label = top->findChild<QLabel*>(QStringLiteral("lblProcessing")))) break;
    }
    if (m_label) m_label->show();
  }
  ~ProcessingLabel() {
    if (m_label) m_label->hide();
  }
  // Copying is forbidden, so only the one object that showed the label hides it.
  ProcessingLabel(const ProcessingLabel&) = delete;
  ProcessingLabel& operator=(const ProcessingLabel&) = delete;

 private:
  QLabel* m_label = nullptr;
};

bool going(const core::SessionState& state) { return state.SessionGo == 1; }

// A search depth of zero or less turns the duplicate-name or retest check off, whatever nameCheck
// and retestCheck say. StartRegistration's answer becomes SessionGo, so a refused registration
// skips the retest check and the open-session record.
void registerExaminee(posting::TAddDataForm& module, core::SessionState& state, bool nameCheck, bool retestCheck) {
  const core::StdIdSettings stdId = core::StdIdSettings::in(state.WorkDir);
  const int duplicateNamePeriods = stdId.duplicateNameSearchDepth();
  const int retestPeriods = stdId.retestSearchDepth();

  module.CheckActiveOpenSession();
  if (nameCheck && going(state) && duplicateNamePeriods > 0) module.CheckDuplicateName(duplicateNamePeriods);
  if (going(state)) state.SessionGo = module.StartRegistration() ? 1 : 0;
  if (retestCheck && going(state) && retestPeriods > 0) module.CheckRetests(retestPeriods, QString());
  if (going(state)) module.RecordOpenSession();
  // The day log keeps the attempt even when the registration was refused.
  module.LogRegistration();
}

}  // namespace

bool RunRegistrationStep(core::SessionContext& session, int kind, const QString& testCode) {
  core::SessionState& state = session.state;
  const core::ZoltTaSettings settings = core::ZoltTaSettings::in(state.WorkDir);
  state.CompleteReporting = settings.completeReporting(state.RemoteMode);
  const bool nameCheck = settings.nameCheck(state.RemoteMode);
  const bool retestCheck = settings.retestCheck(state.RemoteMode);

  const ProcessingLabel processing(state.DisplayCptOptions);
  posting::TAddDataForm module(state, session);
  // This check comes before the SessionGo test, so a refused period ends the program even when the
  // visit had already stopped.
  if (!module.CheckTestingPeriod(state.TestDate)) throw core::ProgramTerminated();
  if (!going(state)) return false;

  // Kind 4, and any value not listed, falls to default: nothing runs and the answer is false.
  switch (kind) {
    case 0:
      registerExaminee(module, state, nameCheck, retestCheck);
      return false;
    case 1:
      module.PrepareTestRecord(testCode);
      return false;
    case 2:
      return module.IsTestUnfinished(testCode);
    case 3: {
      // Kind 3 reads only the retest depth. It passes testCode where kind 0 passes an empty
      // string.
      const int retestPeriods = core::StdIdSettings::in(state.WorkDir).retestSearchDepth();
      if (retestCheck && retestPeriods > 0) module.CheckRetests(retestPeriods, testCode);
      return false;
    }
    case 5:
      module.PrepareWritingSampleRecord(testCode);
      return false;
    default:
      return false;
  }
}

}  // namespace station
