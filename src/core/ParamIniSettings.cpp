#include "core/ParamIniSettings.h"

namespace core {

// Builds the settings for the file kFileName inside the given folder.
ParamIniSettings ParamIniSettings::in(const QString& folder) {
  return ParamIniSettings(pathIn(folder, QString::fromLatin1(kFileName)));
}

}  // namespace core
