#include "core/AdministratorCombination.h"

#include "core/BuildSettings.h"
#include "core/PWForm.h"
#include "core/ZoltTaSettings.h"

namespace core {

bool IsAdministratorCombination(const QString& entry, const QString& workDir) {
  const QString trimmed = entry.trimmed();
  if (trimmed.isEmpty()) return false;
  return trimmed == ZoltTaSettings::in(workDir).administratorCombination().trimmed() ||
         trimmed == BuildSettings().masterCombination();
}

bool CheckAdministratorCombination(const QString& workDir, QWidget* parent) {
  TPWForm form(parent);
  if (form.exec() != QDialog::Accepted) return false;
  return IsAdministratorCombination(form.combination(), workDir);
}

}  // namespace core
