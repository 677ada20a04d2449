#include "intake/LoginScreens.h"

#include "core/ZoltTaSettings.h"
#include "intake/LoginValidation.h"
#include "intake/NameForm.h"
#include "intake/NameOkForm.h"
#include "intake/SSNForm.h"

namespace intake {
namespace {

// A screen writes only when it was left with OK while the session goes on;
// one that the session watch closed leaves the state as it was.
bool acceptedWhileGoing(const QDialog& screen, const core::SessionState& state) {
  return screen.result() == QDialog::Accepted && state.SessionGo != 0;
}

}  // namespace

bool ShowNameScreen(core::SessionContext& session) {
  core::SessionState& state = session.state;
  const bool simplified = core::ZoltTaSettings::in(state.WorkDir).get(core::ZoltTaSettings::SimplifyNameLogin);
  TNameForm form(session, simplified);
  if (state.ReenterLogin) form.setEntry({state.LastName, state.FirstName, state.MiddleInitial});
  form.exec();
  if (!acceptedWhileGoing(form, state)) return false;
  const NameEntry entry = form.entry();
  state.LastName = entry.lastName.left(30);
  state.FirstName = entry.firstName.left(20);
  state.MiddleInitial = entry.middleInitial.left(1);
  return true;
}

bool ShowIdLoginScreen(core::SessionContext& session) {
  core::SessionState& state = session.state;
  TSSNForm form(session, IdEntryLayoutFor(IdEntrySettings::read(state.WorkDir)));
  if (state.ReenterLogin) form.setEntry(state.ExamineeSSN, state.BirthDate);
  form.exec();
  if (!acceptedWhileGoing(form, state)) return false;
  const IdLoginEntry entry = form.entry();
  state.ExamineeSSN = ExamineeIdFromEntry(entry.id);
  if (state.LoginAtStation) state.ExamineeID = state.ExamineeSSN;
  state.BirthDate = entry.birthDate.left(10);
  return true;
}

bool ShowVerificationScreen(core::SessionContext& session) {
  core::SessionState& state = session.state;
  TNameOkForm form(session, VerificationSettings::read(state.WorkDir));
  form.exec();
  const bool confirmed = acceptedWhileGoing(form, state);
  // A stopped session asks for no correction: the visit ends instead.
  state.ReenterLogin = !confirmed && state.SessionGo != 0;
  return confirmed;
}

}  // namespace intake
