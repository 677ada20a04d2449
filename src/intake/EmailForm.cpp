/*
 * Builds the e-mail screen on the shared registration form: one free-text field of up to kLength
 * characters, placed on the panel and made the only entry stop, whose trimmed text save() hands to
 * the posting store.
 */
#include "intake/EmailForm.h"

#include <QFrame>

#include "intake/SetupText.h"
#include "posting/RegistrationEntries.h"
#include "widgets/MaskedEdit.h"

namespace intake {

TEmailForm::TEmailForm(core::SessionState& state, widgets::KeyGuard keyGuard, HelpRequest help, QWidget* parent)
    : TRegistrationForm(state, std::move(keyGuard), std::move(help), QStringLiteral("ZOLT Background Information"), kHelpTopic,
                        parent),
      edID(new widgets::MaskedEdit(panel())) {
  setObjectName(QStringLiteral("EmailForm"));
  addInstruction(SetupText(state.SetDir, QStringLiteral("EMAILTXT.TXT"), QStringLiteral("Enter your email address:")));

  edID->setObjectName(QStringLiteral("edID"));
  edID->setMaxLength(kLength);
  // Leaves 120 pixels on each side of the panel, so the field stays centred whatever the panel
  // width; on a 600-pixel panel it is 360 wide.
  edID->setGeometry(120, 180, panel()->width() - 240, edID->sizeHint().height());
  edID->setFocus();
  setEntryOrder({edID});
}

// Blanks at both ends are dropped before the text is stored; an entry of only blanks becomes
// empty.
QString TEmailForm::entry() const { return edID->text().trimmed(); }

void TEmailForm::save() { posting::StoreEmail(state(), entry()); }

}  // namespace intake
