/*
 * Looks up the visit's ordinary period, and its class-diagnostics period only when the options ask
 * for class diagnostics, so a visit without them walks ZOLTTP once.
 */
#include "core/VisitPeriods.h"

#include "core/TestingPeriods.h"

namespace core {

VisitPeriods LookUpVisitPeriods(const SessionState& state) {
  const auto periodFor = [&state](bool classDiagnostics) {
    return TestingPeriodFor(state.SetDir, classDiagnostics, state.HasAuxTests, state.RemoteTestingPeriod,
                            state.RemoteMode, state.TestDate);
  };
  return {periodFor(false), state.ClassDiagnostics ? periodFor(true) : 0};
}

}  // namespace core
