#include "station/SessionDataSending.h"

#include <QStringList>

#include "core/TestingPeriods.h"
#include "core/ZoltCptSettings.h"
#include "posting/AddDataForm.h"

namespace station {
namespace {

const QString kMainPeriod = QStringLiteral("000");

// The periods the profile posts into besides the main one: characters 4-6 of
// each MainAuxList entry, each once, "000" standing for the main period.
QStringList auxiliaryNumbers(const QStringList& mainAuxList) {
  QStringList numbers;
  for (const QString& entry : mainAuxList) {
    const QString number = entry.mid(3, 3);
    if (!numbers.contains(number)) numbers.append(number);
  }
  if (numbers.isEmpty()) numbers.append(kMainPeriod);
  return numbers;
}

// The testing period of TestDate: class-diagnostics periods (on) or ordinary ones (off).
int periodFor(const core::SessionState& state, bool classDiagnostics) {
  return core::TestingPeriodFor(state.SetDir, classDiagnostics, state.HasAuxTests, state.RemoteTestingPeriod,
                                state.RemoteMode, state.TestDate);
}

bool going(const core::SessionState& state) { return state.SessionGo == 1; }

void sendStudentData(posting::TAddDataForm& module, core::SessionState& state) {
  module.LogRegistration();
  if (!state.AutoPostMode && going(state)) {
    module.EnsureSessionTables();
    module.EmptySessionTables();
  }
  if (going(state)) module.AssembleStudentData();
  if (!going(state)) return;
  for (const QString& number : auxiliaryNumbers(state.MainAuxList)) {
    if (number != kMainPeriod) {
      module.MergeIntoMasters(1, 3, number.toInt());
      continue;
    }
    if (state.ClassDiagnostics) module.MergeIntoMasters(1, 3, periodFor(state, true));
    module.MergeIntoMasters(1, 3, periodFor(state, false));
  }
}

void sendTestData(posting::TAddDataForm& module, core::SessionState& state) {
  module.LogTest();
  const core::ZoltCptSettings stationSettings = core::ZoltCptSettings::in(state.StationDir);
  state.PlaceOpt = stationSettings.get(core::ZoltCptSettings::CurrentPlaceOpt);
  if ((state.PlaceOpt == 1 || state.PlaceOpt == 2) && going(state)) module.PostAssessment();
  if (!going(state)) return;
  for (const QString& number : auxiliaryNumbers(state.MainAuxList)) {
    if (number != kMainPeriod) {
      module.MergeIntoMasters(5, 5, number.toInt());
      continue;
    }
    if (state.ClassDiagnostics) {
      module.MergeIntoMasters(5, 5, periodFor(state, true));
      // A class diagnostic counts once per visit.
      state.ClassDiagnostics = false;
    }
    const int period = periodFor(state, false);
    module.MergeIntoMasters(5, 5, period);
    if (state.QuestionnaireKind == 4) module.MergeIntoMasters(4, 4, period);
  }
}

}  // namespace

void SendSessionData(core::SessionContext& session, int kind) {
  core::SessionState& state = session.state;
  posting::TAddDataForm module(state, session);
  switch (kind) {
    case 0:
      sendStudentData(module, state);
      break;
    case 1:
      sendTestData(module, state);
      break;
    case 4:
      module.PostReturnedScores();
      module.MergeIntoMasters(4, 4, periodFor(state, false));
      break;
    case 5:
      module.PostWritingSample();
      module.MergeIntoMasters(6, 6, periodFor(state, false));
      break;
    default:
      break;
  }
}

}  // namespace station
