/*
 * Implements core::Interaction with Qt screens. Each request is shown modally, and the call
 * returns only once the person has answered or the work has finished.
 */
#include "station/ScreenInteraction.h"

#include <QGuiApplication>
#include <QInputDialog>

#include "core/screens/ModalMessageBox.h"
#include "delivery/OpenErrForm.h"
#include "intake/DuplicateInterrupt.h"
#include "station/ProgressForm.h"

namespace station {

core::MessageAnswer ScreenInteraction::message(const core::MessageRequest& request) {
  return core::ShowModalMessageBox(request);
}

// Cancelling or closing the dialog gives no value at all, which callers can tell apart from an
// accepted empty text.
std::optional<QString> ScreenInteraction::enterText(const core::TextRequest& request) {
  QInputDialog dialog;
  dialog.setObjectName(request.name);
  dialog.setWindowTitle(request.title);
  dialog.setLabelText(request.label);
  dialog.setTextValue(request.initial);
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

// Each true call pushes a wait cursor and each false call pops one, so the calls must come in
// pairs.
void ScreenInteraction::setBusy(bool busy) {
  if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else QGuiApplication::restoreOverrideCursor();
}

void ScreenInteraction::holdForAdministrator(core::SessionContext& session) { delivery::ShowOpenErrForm(session); }

void ScreenInteraction::interrupt(const core::DuplicateInterrupt& request, core::SessionContext& session) {
  intake::ShowDuplicateInterrupt(request, session);
}

// The form runs the work inside its own event loop and rethrows any failure after it has closed.
void ScreenInteraction::whileProcessing(const std::function<void()>& work) {
  TProgressForm form(work);
  form.runModal();
}

}  // namespace station
