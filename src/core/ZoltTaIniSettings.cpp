/*
 * Opens ZOLTTA.ini inside the given folder.
 */
#include "core/ZoltTaIniSettings.h"

namespace core {

ZoltTaIniSettings ZoltTaIniSettings::in(const QString& folder) {
  return ZoltTaIniSettings(pathIn(folder, QString::fromLatin1(kFileName)));
}

}  // namespace core
