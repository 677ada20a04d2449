/*
 * Builds the Conduct every examinee screen receives, pairing the station's key guard with a check
 * of whether SessionGo is still nonzero.
 */
#include "core/screens/ExamineeConduct.h"

namespace core {

widgets::ExamineeScreen::Conduct examineeConduct(const SessionState& state, widgets::KeyGuard keyGuard,
                                                 widgets::ExamineeScreen::Placement placement, int watchIntervalMs) {
  // The lambda captures state by reference and reads SessionGo afresh on every call, which is why
  // state must outlive the screen.
  return {std::move(keyGuard), [&state] { return state.SessionGo != 0; }, placement, watchIntervalMs};
}

}  // namespace core
