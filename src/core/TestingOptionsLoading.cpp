/*
 * Reads one testing-options definition from SetDir's ZOLTOpts.ini, puts its values into the
 * session state, then writes the same values into StationDir's ZOLTCPT.ini. The options object is
 * read once, and both the state fields and the copy come from it.
 */
#include "core/TestingOptionsLoading.h"

#include "core/SessionState.h"
#include "core/ZoltCptSettings.h"
#include "core/ZoltOptsSettings.h"
#include "core/ZoltTaSettings.h"

namespace core {

void LoadTestingOptions(SessionState& state, const QString& optionsFile) {
  using O = ZoltOptsSettings;
  const TestingOptions options = O::in(state.SetDir).read(optionsFile);

  state.TestingOptionsFile = optionsFile;
  state.KeyboardOnly = options.get(O::MouseKey) == 0;
  // The tenth report-copies value decides the CPT buttons: 0 turns them off.
  state.NoCptButtons = options.get(O::ReportCopies, 10) == 0;
  state.AskAddress = options.get(O::Address);
  state.AskQuestionnaire = options.get(O::Questions);
  state.AskInventory = options.get(O::Obru);
  state.ShowMessages = options.get(O::Messages);
  state.PlaceOpt = options.get(O::PlaceOpt);
  state.BasicRpt = options.get(O::BasicRpt);
  state.BasicNo = options.get(O::BasicNo);
  // Entries 1-10 go to array slots 0-9.
  for (int n = 1; n <= 10; ++n) {
    state.PrintReport[static_cast<std::size_t>(n - 1)] = options.get(O::PrintReport, n);
    state.ReportCopies[static_cast<std::size_t>(n - 1)] = options.get(O::ReportCopies, n);
  }
  // Needs both the station's display flag and print-report entry 10.
  state.ClassDiagnostics = state.DisplayClassDiagnosticsOptions && options.get(O::PrintReport, 10);
  // The station setting is read afresh for every examinee: one examinee's
  // options without class diagnostics must not switch the course screen off
  // for the examinees after him.
  const bool courseSelectionSetting = ZoltTaSettings::in(state.WorkDir).get(ZoltTaSettings::ShowCourseSelection);
  state.ShowCourseSelection = courseSelectionSetting && state.ClassDiagnostics;

  // Written last, after every state field is already set, so a throw here leaves the state
  // changed.
  ZoltCptSettings::in(state.StationDir).writeCurrentTestingOptions(options);
}

}  // namespace core
