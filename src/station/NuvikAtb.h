#pragma once
// The NUVIK ATB settings of a remote station: when the profile chosen at Start
// Testing posts a test to the ability-to-benefit period (Aux 1, auxiliary
// number 999), the proctor confirms the college and tester before each visit.

#include <QString>
#include <array>
#include <functional>

#include "core/SessionContext.h"

namespace station {

// What the profile says about its ATB test; the last qualifying entry counts.
struct NuvikAtbProfile {
  bool active = false;
  QString collegeId;
  QString testerId;
  QString testerName;
  QString collegeName;
  QString testCode;  // "1" or "2" (NUVIK1, NUVIK2) + the entry's code; "" for another file
};
NuvikAtbProfile ReadNuvikAtbProfile(const QString& setDir, const QString& profileFile);

// The values the "NUVIK ATB Settings" dialog shows and hands back.
struct NuvikAtbDialogValues {
  QString collegeId;  // four digits, zero-padded
  QString testerId;   // four digits, zero-padded
  QString testerName;
  QString collegeName;
  std::array<int, 3> choices{};  // the indexes of the three choice lists
};
// Shows the dialog; false when it was cancelled.
using NuvikAtbDialog = std::function<bool(NuvikAtbDialogValues&)>;

// Clears the profile's Aux lists, reads the ATB entries of the profile last
// chosen at Start Testing and, when there is one, asks the dialog (the
// station's "NUVIK ATB Settings" when none is given). Cancelled, the visit
// ends before it begins (SessionGo := 0).
void LoadNuvikAtbSettings(core::SessionContext& session, const NuvikAtbDialog& dialog = {});

}  // namespace station
