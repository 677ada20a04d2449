#pragma once
// The test-screen set-up that the passage screen and the bilingual screen share.

#include <QLabel>

#include "core/SessionState.h"
#include "delivery/TestScreen.h"

namespace delivery {

// Testing mode: the input mode and button style of the testing options go
// into the state; the preview always uses the shaped buttons.
TestScreen::Setup PassageScreenSetup(core::SessionState& state, bool testingMode);

// A bold label of the screen's title bar.
QLabel* BoldTitleLabel(const char* name, QWidget* parent);

}  // namespace delivery
