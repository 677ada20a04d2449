#pragma once
// Which of the three control sets an examinee screen shows for its buttons,
// from the station's button style (NoCptButtons) and input mode
// (KeyboardOnly).

namespace widgets {

enum class ControlSet {
  ShapedButtons,   // clicked, or their underlined letter with Alt
  KeyboardPanels,  // raised panels with a key picture; keys only
  MousePanels,     // flat panels that act on a mouse press
};

constexpr ControlSet controlSetFor(bool noCptButtons, bool keyboardOnly) {
  if (!noCptButtons) return ControlSet::ShapedButtons;
  return keyboardOnly ? ControlSet::KeyboardPanels : ControlSet::MousePanels;
}

}  // namespace widgets
