#pragma once
// How the typed settings accessors name a key: its spelling in the settings
// file, its type and its default, so no other code spells a key or a default.
// A Key lives in a section chosen at run time (one section per options file or
// branching profile); a Setting names its fixed section as well.

namespace core {

template <typename Default>
struct Key {
  const char* name;
  Default defaultValue;
};

using TextKey = Key<const char*>;
using IntegerKey = Key<int>;
using FlagKey = Key<bool>;  // read as an integer, 0 off; written as 1 or 0

template <typename K>
struct Setting {
  const char* section;
  K key;
};

using TextSetting = Setting<TextKey>;
using IntegerSetting = Setting<IntegerKey>;
using FlagSetting = Setting<FlagKey>;

// The appearance of a family of screens: indicator style, colour indexes,
// outline and invert (values as the screens define them). A key whose name is
// nullptr is not kept in that file and always gives its default.
struct Appearance {
  int indicator;
  int indicatorMethod;
  int backgroundColor;
  int textColor;
  int itemOutline;
  int itemInvert;

  bool operator==(const Appearance&) const = default;
};

struct AppearanceSettings {
  const char* section;
  IntegerKey indicator;
  IntegerKey indicatorMethod;
  IntegerKey backgroundColor;
  IntegerKey textColor;
  IntegerKey itemOutline;
  IntegerKey itemInvert;
};

}  // namespace core
