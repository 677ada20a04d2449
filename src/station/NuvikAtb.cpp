#include "station/NuvikAtb.h"

#include "core/ZoltProsSettings.h"
#include "station/NotAvailable.h"

namespace station {
namespace {

QString fourDigits(const QString& number) { return number.trimmed().rightJustified(4, QLatin1Char('0')); }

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
    if (test.file == QLatin1String("NUVIK1")) atb.testCode = QStringLiteral("1") + test.code;
    if (test.file == QLatin1String("NUVIK2")) atb.testCode = QStringLiteral("2") + test.code;
  }
  return atb;
}

void LoadNuvikAtbSettings(core::SessionContext& session, const NuvikAtbDialog& dialog) {
  core::SessionState& state = session.state;
  state.ProfileAux.clear();
  state.ProfileAuxNumbers.clear();
  const NuvikAtbProfile atb = ReadNuvikAtbProfile(state.SetDir, state.SelectedBranchingProfile);
  if (!atb.active) return;
  state.NuvikAtbActive = true;
  state.AtbCollegeId = atb.collegeId;
  state.AtbTesterId = atb.testerId;
  if (!atb.testCode.isEmpty()) state.AtbTestCode = atb.testCode;

  if (!dialog) {
    ShowNotAvailable(QStringLiteral("The NUVIK ATB Settings dialog"));
    state.SessionGo = 0;
    return;
  }
  NuvikAtbDialogValues values{fourDigits(atb.collegeId), fourDigits(atb.testerId), atb.testerName, atb.collegeName, {}};
  if (!dialog(values)) {
    state.SessionGo = 0;
    return;
  }
  state.AtbCollegeId = values.collegeId;
  state.AtbTesterId = values.testerId;
  state.AtbChoices.clear();
  for (int choice : values.choices) state.AtbChoices += QLatin1Char('0') + QString::number(choice);
}

}  // namespace station
