#include "core/StdIdSettings.h"

namespace core {

StdIdSettings StdIdSettings::in(const QString& folder) {
  return StdIdSettings(pathIn(folder, QString::fromLatin1(kFileName)));
}

int StdIdSettings::retestSearchDepth() const { return get(ShowRetestInterruptScreen) ? get(RetestTpSearch) : 0; }

int StdIdSettings::duplicateNameSearchDepth() const {
  return get(ShowDuplicateNameInterruptScreen) ? get(DuplicateNameTpSearch) : 0;
}

}  // namespace core
