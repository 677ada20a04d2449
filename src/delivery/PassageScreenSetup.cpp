/*
 * Builds the test-screen setup shared by the passage and bilingual screens, and a bold title-bar
 * label. In testing mode, the station's ZoltCptSettings set the input mode and button style in the
 * session state before the control set is chosen from those two flags.
 */
#include "delivery/PassageScreenSetup.h"

#include "core/ZoltCptSettings.h"
#include "delivery/Toolbar.h"

namespace delivery {

namespace {

widgets::ControlSet controlSet(core::SessionState& state, bool testingMode) {
  // The preview clears NoCptButtons and leaves KeyboardOnly as it was.
  if (!testingMode) {
    state.NoCptButtons = false;
    return widgets::ControlSet::ShapedButtons;
  }
  const core::ZoltCptSettings settings = core::ZoltCptSettings::in(state.StationDir);
  // A setting of 0 turns KeyboardOnly or NoCptButtons on, and any other value turns it off. The
  // state is written here, so later dialogs that read it agree with this screen.
  state.KeyboardOnly = settings.get(core::ZoltCptSettings::CurrentMouseKey) == 0;
  state.NoCptButtons = settings.get(core::ZoltCptSettings::CurrentCptButtons) == 0;
  return widgets::controlSetFor(state.NoCptButtons, state.KeyboardOnly);
}

}  // namespace

TestScreen::Setup PassageScreenSetup(core::SessionState& state, bool testingMode) {
  TestScreen::Setup setup;
  // The watch runs once a second.
  setup.watchIntervalMs = 1000;
  setup.controlSet = controlSet(state, testingMode);
  setup.keyNames = testScreenKeyNames();
  setup.finishLine = QStringLiteral("finish this part of the test.");
  return setup;
}

QLabel* BoldTitleLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace delivery
