#pragma once
// What a visit's steps and screens work on: the session's state, the testing
// periods of the visit in progress, and the steps of a termination that lie
// outside the step at hand.

#include <optional>

#include "core/SessionState.h"
#include "core/SessionTermination.h"
#include "core/VisitPeriods.h"

namespace core {

// REQUIRES: the state outlives the context.
struct SessionContext {
  SessionState& state;
  SessionTerminationSteps termination;
  // Looked up by periods(); forgotten when a visit starts.
  std::optional<VisitPeriods> visitPeriods = std::nullopt;

  // The visit's periods, looked up on first use.
  const VisitPeriods& periods() {
    if (!visitPeriods) visitPeriods = LookUpVisitPeriods(state);
    return *visitPeriods;
  }
};

}  // namespace core
