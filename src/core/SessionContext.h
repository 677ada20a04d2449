#pragma once
// What a visit's steps and screens work on: the session's state and the steps
// of a termination that lie outside the step at hand.

#include "core/SessionState.h"
#include "core/SessionTermination.h"

namespace core {

// REQUIRES: the state outlives the context.
struct SessionContext {
  SessionState& state;
  SessionTerminationSteps termination;
};

}  // namespace core
