#include "intake/TestSelection.h"

#include "core/ZoltTaSettings.h"

namespace intake {

std::optional<int> ShowTestSelection(core::KeyGuardContext& guard, const QStringList& labels, int position,
                                     const TChooseTestForm::Confirmation& confirm) {
  const bool askConfirmation =
      core::ZoltTaSettings::in(guard.state.WorkDir).get(core::ZoltTaSettings::AskConfirmationForTestChoice);
  TChooseTestForm form(labels, position, guard.state, core::makeKeyGuard(guard),
                       askConfirmation ? confirm : TChooseTestForm::Confirmation{});
  form.exec();
  if (form.chosenPosition() < 0) return std::nullopt;
  return form.chosenPosition();
}

}  // namespace intake
