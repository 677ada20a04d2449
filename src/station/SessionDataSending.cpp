/*
 * Moves a visit's data into the masters through one posting module built for each call. Student
 * data and test data both log first and then stop as soon as SessionGo drops. Both walk the
 * profile's period numbers: other periods are merged by number, and the main period "000" merges
 * the class-diagnostics period when it is flagged, then the ordinary period. Returned scores and
 * writing samples go straight to the ordinary period. The MergeIntoMasters pairs differ by kind:
 * 1,3 for student data, 5,5 for test data, 4,4 for returned scores and questionnaire kind 4, and
 * 6,6 for writing samples.
 */
#include "station/SessionDataSending.h"

#include <QStringList>

#include "core/ZoltCptSettings.h"
#include "posting/AddDataForm.h"
#include "posting/TestSendingJournal.h"

namespace station {
namespace {

const QString kMainPeriod = QStringLiteral("000");

// The periods the profile posts into besides the main one: characters 4-6 of
// each MainAuxList entry, each once, "000" standing for the main period.
QStringList auxiliaryNumbers(const QStringList& mainAuxList) {
  QStringList numbers;
  for (const QString& entry : mainAuxList) {
    // For an entry "ABC001XY" this gives "001". An entry shorter than six characters gives a
    // shorter or empty number, which is kept like any other.
    const QString number = entry.mid(3, 3);
    if (!numbers.contains(number)) numbers.append(number);
  }
  // An empty list still posts into the main period, so each loop below always merges at least
  // once.
  if (numbers.isEmpty()) numbers.append(kMainPeriod);
  return numbers;
}

bool going(const core::SessionState& state) { return state.SessionGo == 1; }

void sendStudentData(posting::TAddDataForm& module, core::SessionContext& session) {
  core::SessionState& state = session.state;
  module.LogRegistration();
  // In auto-post mode the session tables are not emptied before the student data is assembled.
  if (!state.AutoPostMode && going(state)) {
    module.EnsureSessionTables();
    module.EmptySessionTables();
  }
  if (going(state)) module.AssembleStudentData();
  if (!going(state)) return;
  for (const QString& number : auxiliaryNumbers(state.MainAuxList)) {
    if (number != kMainPeriod) {
      // The period's digits are turned into an integer, so "012" gives period 12.
      module.MergeIntoMasters(1, 3, number.toInt());
      continue;
    }
    if (state.ClassDiagnostics) module.MergeIntoMasters(1, 3, session.periods().classDiagnostics);
    module.MergeIntoMasters(1, 3, session.periods().ordinary);
  }
}

void sendTestData(posting::TAddDataForm& module, core::SessionContext& session) {
  core::SessionState& state = session.state;
  // Noted in the open session until all is sent, so that a station that dies
  // meanwhile leaves the rest to the resumed visit, to be sent once.
  const posting::TestSendingJournal journal(state);
  if (going(state)) journal.begin();
  module.LogTest();
  const core::ZoltCptSettings stationSettings = core::ZoltCptSettings::in(state.StationDir);
  // PlaceOpt is read again from the station's settings for each test. The assessment is posted
  // only for options 1 and 2.
  state.PlaceOpt = stationSettings.get(core::ZoltCptSettings::CurrentPlaceOpt);
  if ((state.PlaceOpt == 1 || state.PlaceOpt == 2) && going(state)) module.PostAssessment();
  if (!going(state)) return;
  for (const QString& number : auxiliaryNumbers(state.MainAuxList)) {
    if (number != kMainPeriod) {
      module.MergeIntoMasters(5, 5, number.toInt());
      continue;
    }
    if (state.ClassDiagnostics) {
      module.MergeIntoMasters(5, 5, session.periods().classDiagnostics);
      // A class diagnostic counts once per visit.
      state.ClassDiagnostics = false;
    }
    const int period = session.periods().ordinary;
    module.MergeIntoMasters(5, 5, period);
    // Questionnaire kind 4 also merges 4,4 into the ordinary period, after that period's test
    // data.
    if (state.QuestionnaireKind == 4) module.MergeIntoMasters(4, 4, period);
  }
  // This point is reached only when no step dropped SessionGo. An earlier return leaves the begun
  // journal entry in place.
  journal.end();
}

}  // namespace

void SendSessionData(core::SessionContext& session, core::SessionDataKind kind) {
  core::SessionState& state = session.state;
  posting::TAddDataForm module(state, session);
  // There is no default case, so a kind outside these four posts nothing.
  switch (kind) {
    case core::SessionDataKind::StudentData:
      sendStudentData(module, session);
      break;
    case core::SessionDataKind::TestData:
      sendTestData(module, session);
      break;
    case core::SessionDataKind::ReturnedScores:
      module.PostReturnedScores();
      module.MergeIntoMasters(4, 4, session.periods().ordinary);
      break;
    case core::SessionDataKind::WritingSampleData:
      module.PostWritingSample();
      module.MergeIntoMasters(6, 6, session.periods().ordinary);
      break;
  }
}

}  // namespace station
