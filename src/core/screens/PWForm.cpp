/*
 * Builds the combination entry dialog. CheckAdministratorCombination suspends the lock-down, shows
 * the dialog modally, and checks the trimmed entry against the combination for WorkDir.
 */
#include "core/screens/PWForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/AdministratorCombination.h"
#include "widgets/ForegroundClaim.h"
#include "widgets/OkCancelButtons.h"
#include "widgets/VisitLockDown.h"

namespace core {

TPWForm::TPWForm(QWidget* parent) : QDialog(parent), PassWord(new QLineEdit(this)) {
  setObjectName(QStringLiteral("PWForm"));
  setWindowTitle(QStringLiteral("Enter Combination"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  // The claim is parented to the dialog and lives as long as the dialog does.
  new widgets::ForegroundClaim(this);

  auto* first = new QLabel(QStringLiteral("Enter the key combination and then OK.  Click Cancel"), this);
  first->setObjectName(QStringLiteral("Label1"));
  auto* second = new QLabel(QStringLiteral("to abort."), this);
  second->setObjectName(QStringLiteral("Label2"));

  PassWord->setObjectName(QStringLiteral("PassWord"));
  PassWord->setEchoMode(QLineEdit::Password);
  // The line edit refuses input beyond kMaxLength characters as it is typed.
  PassWord->setMaxLength(kMaxLength);

  QDialogButtonBox* buttons = widgets::makeOkCancelButtons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(first);
  layout->addWidget(second);
  layout->addWidget(PassWord);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  PassWord->setFocus();
}

// Because of the trim, blanks typed around the combination do not make it fail.
QString TPWForm::combination() const { return PassWord->text().trimmed(); }

bool CheckAdministratorCombination(const QString& workDir, QWidget* parent) {
  // The administrator types with the keyboard and pointer let go.
  const widgets::VisitLockDown::Suspension administrator;
  TPWForm form(parent);
  // Cancel or closing the dialog answers false without checking anything.
  if (form.exec() != QDialog::Accepted) return false;
  return IsAdministratorCombination(form.combination(), workDir);
}

}  // namespace core
