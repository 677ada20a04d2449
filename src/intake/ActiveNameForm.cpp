/*
 * Builds the warning screen shown when the examinee's login ID already has an active session. It
 * shows a caption, the logged-in name, the dashed ID and the birth date, then two paragraphs on
 * when proceeding is acceptable. The DuplicateScreen buttons come last, with Terminate as the
 * default.
 */
#include "intake/ActiveNameForm.h"

#include <QPushButton>

#include "intake/DuplicateSearches.h"

namespace intake {

TActiveNameForm::TActiveNameForm(const core::SessionState& state, QWidget* parent)
    : DuplicateScreen("ActiveNameForm", QStringLiteral("Active Record with same ID found"), parent) {
  addLine("lblLoggedIn", QStringLiteral("The current student logged-in as:"));
  addLine("lblName", LoginName(state));
  addLine("lblID", DashedExamineeId(state));
  addLine("lblBirthDate", state.BirthDate);
  addLine("lblActive", QStringLiteral("There is currently an ACTIVE open session using the same login ID as above.  "
                                      "You should not proceed with this login unless (or until) the active open "
                                      "session is closed.  If you do, student data will be confounded and database "
                                      "errors with occur."));
  addLine("lblAbnormal", QStringLiteral("If a session was abnormally closed (due to power lose, software or network "
                                        "error, etc.), it may remain labeled as ACTIVE when it is really not.  If this "
                                        "is the case with the current login, it is OK to proceed."));
  addButtons();
  // This runs after addButtons, so terminateButton has a button to return; making it default and
  // focused leaves ending the login as the first choice.
  terminateButton()->setDefault(true);
  terminateButton()->setFocus();
}

}  // namespace intake
