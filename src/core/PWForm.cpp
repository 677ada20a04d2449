/*
 * Builds the fixed-size, always-on-top dialog in which the administrator types the key
 * combination: two labels, a masked line edit capped at kMaxLength, and OK and Cancel wired to
 * accept and reject. The object names let the screens and scripts find each widget; combination()
 * answers the typed text trimmed of blanks at both ends.
 */
#include "core/PWForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/ForegroundClaim.h"

namespace core {

TPWForm::TPWForm(QWidget* parent) : QDialog(parent), PassWord(new QLineEdit(this)) {
  setObjectName(QStringLiteral("PWForm"));
  setWindowTitle(QStringLiteral("Enter Combination"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  // ForegroundClaim is parented to the dialog, so Qt deletes it with the dialog.
  new widgets::ForegroundClaim(this);

  auto* first = new QLabel(QStringLiteral("Enter the key combination and then OK.  Click Cancel"), this);
  first->setObjectName(QStringLiteral("Label1"));
  auto* second = new QLabel(QStringLiteral("to abort."), this);
  second->setObjectName(QStringLiteral("Label2"));

  PassWord->setObjectName(QStringLiteral("PassWord"));
  PassWord->setEchoMode(QLineEdit::Password);
  PassWord->setMaxLength(kMaxLength);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOK"));
  // OK as the default button means Enter in the combination field accepts the dialog.
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &TPWForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TPWForm::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(first);
  layout->addWidget(second);
  layout->addWidget(PassWord);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  PassWord->setFocus();
}

QString TPWForm::combination() const { return PassWord->text().trimmed(); }

}  // namespace core
