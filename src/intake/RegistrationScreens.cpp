/*
 * Each function builds one registration form on the stack over the session state, with a key guard
 * made from the session and the station's dialogs. It runs the form modally and frees it when the
 * function returns.
 */
#include "intake/RegistrationScreens.h"

#include "core/screens/KeyGuard.h"
#include "intake/AddressForm.h"
#include "intake/DiscForm.h"
#include "intake/EmailForm.h"
#include "intake/IDForm.h"

namespace intake {

void ShowDisclosureScreen(core::SessionContext& session, const RegistrationDialogs& dialogs) {
  TDiscForm form(session.state, core::makeKeyGuard(session), dialogs.help, dialogs.answerRequired);
  form.exec();
}

void ShowIdScreen(core::SessionContext& session, const RegistrationDialogs& dialogs) {
  TIDForm form(session.state, core::makeKeyGuard(session), dialogs.help);
  form.exec();
}

void ShowEmailScreen(core::SessionContext& session, const RegistrationDialogs& dialogs) {
  TEmailForm form(session.state, core::makeKeyGuard(session), dialogs.help);
  form.exec();
}

void ShowAddressScreen(core::SessionContext& session, bool show, const posting::AddressEntry& imported,
                       const RegistrationDialogs& dialogs) {
  TAddressForm form(session.state, core::makeKeyGuard(session), dialogs.help);
  form.setEntry(imported);
  // When the screen is not shown, the form still gets the imported address and save() records it
  // without exec, so the record is written either way.
  if (show)
    form.exec();
  else
    form.save();
}

}  // namespace intake
