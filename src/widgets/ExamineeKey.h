#pragma once
// A key-down on an examinee screen as the station's key guard sees it: the Qt
// key and modifiers, and the Windows virtual-key code of the key pressed, so
// that rules written for the keyboard ("1" with Ctrl and Shift, the print keys
// 0x2A and 0x2C) hold whatever the layout made of the shifted key.

#include <QKeyEvent>
#include <QString>
#include <functional>

namespace widgets {

struct ExamineeKey {
  int key = 0;  // Qt::Key
  Qt::KeyboardModifiers modifiers;
  int virtualKey = 0;  // 0 when the key has no virtual-key code
  QString text;

  static ExamineeKey fromEvent(const QKeyEvent& event);

  bool has(Qt::KeyboardModifier modifier) const { return modifiers.testFlag(modifier); }
};

// The Windows virtual-key code of a Qt key; shifted digits and punctuation of
// the US layout give the code of their unshifted key ("!" is the "1" key).
int windowsVirtualKey(int qtKey);

// Sees every key-down of an examinee screen before the screen does; answers
// true when it consumed the key, which the screen then never sees.
using KeyGuard = std::function<bool(const ExamineeKey&)>;

}  // namespace widgets
