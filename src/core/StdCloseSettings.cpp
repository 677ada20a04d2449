/*
 * Opens StdClose.ini in the given folder as a StdCloseSettings object.
 */
#include "core/StdCloseSettings.h"

namespace core {

StdCloseSettings StdCloseSettings::in(const QString& folder) {
  return StdCloseSettings(pathIn(folder, QString::fromLatin1(kFileName)));
}

}  // namespace core
