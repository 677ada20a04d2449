#pragma once
// What every examinee screen of a session is handed: the station's key guard
// and the watch of SessionGo, so that the administrator exit, raised from a key
// inside any screen, closes that screen and unwinds the visit.

#include "core/SessionState.h"
#include "widgets/ExamineeScreen.h"

namespace core {

// REQUIRES: state outlives the screen.
widgets::ExamineeScreen::Conduct examineeConduct(
    const SessionState& state, widgets::KeyGuard keyGuard,
    widgets::ExamineeScreen::Placement placement = widgets::ExamineeScreen::Placement::TopLeft640x480,
    int watchIntervalMs = 10);

}  // namespace core
