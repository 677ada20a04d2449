#pragma once
// The testing periods a visit posts into, looked up once per visit: when its
// first step needs them, the testing options and branching profile
// (ClassDiagnostics, HasAuxTests) are known. Steps and reports read them from
// the session context instead of walking ZOLTTP again.

#include "core/SessionState.h"

namespace core {

struct VisitPeriods {
  // The period of TestDate among the ordinary periods; with auxiliary tests a
  // special period may answer.
  int ordinary = 0;
  // The class-diagnostics period of TestDate, 0 when the options ask for no
  // class diagnostics.
  int classDiagnostics = 0;

  // The period the visit's records go to: the class-diagnostics period in a
  // class-diagnostics visit, else the ordinary one.
  int ofVisit(const SessionState& state) const { return state.ClassDiagnostics ? classDiagnostics : ordinary; }
};

// REQUIRES: TestDate, the options and the profile of the visit are in the state.
VisitPeriods LookUpVisitPeriods(const SessionState& state);

}  // namespace core
