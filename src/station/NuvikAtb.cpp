/*
 * Reads the NUVIK ATB entry of a branching profile and loads its college and tester into the
 * session state, after the proctor confirms or changes them. ReadNuvikAtbProfile scans the
 * profile's tests, and LoadNuvikAtbSettings applies its result. It then runs either the dialog
 * passed in or the intake dialog wrapped by showDialog.
 */
#include "station/NuvikAtb.h"

#include "core/ZoltProsSettings.h"
#include "intake/NUVIKATBForm.h"
#include "intake/RegistrationRules.h"

namespace station {
namespace {

// The station's own dialog.
bool showDialog(NuvikAtbDialogValues& values) {
  intake::NuvikAtbEntry entry{values.collegeId, values.testerId, values.testerName, values.collegeName, values.choices};
  if (!intake::ShowNuvikAtbDialog(entry)) return false;
  // The edited entry is copied back only on confirmation, so a cancel leaves the caller's values
  // as they were.
  values = {entry.collegeId, entry.testerId, entry.testerName, entry.collegeName, entry.choices};
  return true;
}

}  // namespace

NuvikAtbProfile ReadNuvikAtbProfile(const QString& setDir, const QString& profileFile) {
  NuvikAtbProfile atb;
  const core::BranchingProfile profile = core::ZoltProsSettings::in(setDir).read(profileFile);
  for (const core::ProfileTest& test : profile.tests) {
    if (!test.isNuvikAtb()) continue;
    atb.active = true;
    atb.collegeId = test.collegeId;
    atb.testerId = test.testerId;
    atb.testerName = test.testerName;
    atb.collegeName = test.collegeName;
    // Each qualifying entry overwrites the fields, so the last one counts; a NUVIK1 entry with
    // code "A" gives "1A".
    if (test.file == QLatin1String("NUVIK1")) atb.testCode = QStringLiteral("1") + test.code;
    if (test.file == QLatin1String("NUVIK2")) atb.testCode = QStringLiteral("2") + test.code;
  }
  return atb;
}

void LoadNuvikAtbSettings(core::SessionContext& session, const NuvikAtbDialog& dialog) {
  core::SessionState& state = session.state;
  // Both Aux lists are emptied even when the profile has no ATB test.
  state.ProfileAux.clear();
  state.ProfileAuxNumbers.clear();
  const NuvikAtbProfile atb = ReadNuvikAtbProfile(state.SetDir, state.SelectedBranchingProfile);
  if (!atb.active) return;
  state.NuvikAtbActive = true;
  state.AtbCollegeId = atb.collegeId;
  state.AtbTesterId = atb.testerId;
  // An empty code keeps the test code already in the state.
  if (!atb.testCode.isEmpty()) state.AtbTestCode = atb.testCode;

  NuvikAtbDialogValues values{intake::AtbFourDigits(atb.collegeId), intake::AtbFourDigits(atb.testerId), atb.testerName,
                              atb.collegeName, {}};
  // A cancel keeps the profile's college and tester IDs in the state and stops only the visit.
  if (!(dialog ? dialog(values) : showDialog(values))) {
    state.SessionGo = 0;
    return;
  }
  state.AtbCollegeId = values.collegeId;
  state.AtbTesterId = values.testerId;
  state.AtbChoices = intake::AtbChoicesText(values.choices);
}

}  // namespace station
