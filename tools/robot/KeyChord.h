#pragma once
// A key with its modifiers as a script writes it: "Return", "F4", "a",
// "Ctrl+Shift+1", "Alt+F4". Key names are Qt's (Qt::Key_Return is "Return"),
// matched without regard to case; a single character stands for its own key.

#include <QString>
#include <Qt>
#include <optional>

namespace robot {

struct KeyChord {
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers;

  // Empty when the text names no key or an unknown modifier.
  static std::optional<KeyChord> parse(const QString& text);

  friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

}  // namespace robot
