/*
 * Runs the test-choice screen for one choice group and turns the form's chosen position into an
 * optional row.
 */
#include "intake/TestSelection.h"

#include "core/ZoltTaSettings.h"
#include "core/screens/KeyGuard.h"

namespace intake {

std::optional<int> ShowTestSelection(core::SessionContext& session, const QStringList& labels, int position,
                                     const TChooseTestForm::Confirmation& confirm) {
  const bool askConfirmation =
      core::ZoltTaSettings::in(session.state.WorkDir).get(core::ZoltTaSettings::AskConfirmationForTestChoice);
  TChooseTestForm form(labels, position, session.state, core::makeKeyGuard(session),
                       askConfirmation ? confirm : TChooseTestForm::Confirmation{});
  form.exec();
  // A negative position means nothing was chosen.
  if (form.chosenPosition() < 0) return std::nullopt;
  return form.chosenPosition();
}

}  // namespace intake
