/*
 * Turns script text such as "Ctrl+Shift+A" into a key and its modifiers. Parts are split on "+":
 * every part but the last must be a modifier name, and the last names the key. A single printable
 * character maps straight to its Qt key code. Other names are looked up among Qt::Key's own enum
 * names plus a few short forms.
 */
#include "robot/KeyChord.h"

#include <QHash>
#include <QMetaEnum>

namespace robot {

namespace {

// Matched after lower-casing, with "control" accepted as well as "ctrl".
std::optional<Qt::KeyboardModifier> modifierNamed(const QString& name) {
  static const QHash<QString, Qt::KeyboardModifier> modifiers = {
      {"ctrl", Qt::ControlModifier}, {"control", Qt::ControlModifier}, {"shift", Qt::ShiftModifier},
      {"alt", Qt::AltModifier},      {"meta", Qt::MetaModifier},       {"keypad", Qt::KeypadModifier},
  };
  const auto found = modifiers.constFind(name.toLower());
  if (found == modifiers.constEnd()) return std::nullopt;
  return *found;
}

// Qt::Key's own names without "Key_", lower-cased, to their keys.
const QHash<QString, Qt::Key>& keyNames() {
  // Built once on first use from Qt::Key's meta-enum, so "Key_Return" is found as "return". The
  // short forms are added after the enum names.
  static const QHash<QString, Qt::Key> names = [] {
    QHash<QString, Qt::Key> byName;
    const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
    for (int i = 0; i < keys.keyCount(); ++i) {
      const QString name = QString::fromLatin1(keys.key(i));
      if (name.startsWith("Key_")) byName.insert(name.mid(4).toLower(), static_cast<Qt::Key>(keys.value(i)));
    }
    byName.insert("esc", Qt::Key_Escape);
    byName.insert("del", Qt::Key_Delete);
    byName.insert("ins", Qt::Key_Insert);
    byName.insert("pgup", Qt::Key_PageUp);
    byName.insert("pgdown", Qt::Key_PageDown);
    return byName;
  }();
  return names;
}

std::optional<Qt::Key> keyNamed(const QString& name) {
  if (name.size() == 1) {
    const QChar c = name.at(0).toUpper();
    // Qt's keys for printable Latin-1 characters are their upper-case codes.
    if (c.unicode() > 0x20 && c.unicode() < 0x7F) return static_cast<Qt::Key>(c.unicode());
  }
  const auto found = keyNames().constFind(name.toLower());
  if (found == keyNames().constEnd()) return std::nullopt;
  return *found;
}

}  // namespace

// "Ctrl++" splits to "Ctrl", "", "", so the trailing empties are dropped and "+" is added back as
// the key. "+" alone goes the same way. Parts are trimmed, so "Ctrl + A" works, and empty text
// finds no key.
std::optional<KeyChord> KeyChord::parse(const QString& text) {
  QStringList parts = text.split('+');
  // "Ctrl++" and "+" name the plus key itself.
  if (text.endsWith('+')) {
    while (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    parts.append("+");
  }
  if (parts.isEmpty()) return std::nullopt;
  KeyChord chord;
  for (int i = 0; i + 1 < parts.size(); ++i) {
    const auto modifier = modifierNamed(parts.at(i).trimmed());
    if (!modifier) return std::nullopt;
    chord.modifiers |= *modifier;
  }
  const auto key = keyNamed(parts.last().trimmed());
  if (!key) return std::nullopt;
  chord.key = *key;
  return chord;
}

}  // namespace robot
