/*
 * Accepts an entry, trimmed, when it equals the trimmed combination stored for workDir or the
 * build's master combination. A blank entry is always refused.
 */
#include "core/AdministratorCombination.h"

#include "core/BuildSettings.h"
#include "core/ZoltTaSettings.h"

namespace core {

bool IsAdministratorCombination(const QString& entry, const QString& workDir) {
  const QString trimmed = entry.trimmed();
  if (trimmed.isEmpty()) return false;
  return trimmed == ZoltTaSettings::in(workDir).administratorCombination().trimmed() ||
         trimmed == BuildSettings().masterCombination();
}

}  // namespace core
