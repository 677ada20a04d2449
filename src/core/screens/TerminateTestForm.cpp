/*
 * Builds the administrative exit dialog: four radio buttons, one per exit choice, above an
 * OK/Cancel box in a fixed-size vertical layout. After exec the caller reads choice(), which maps
 * the checked button to an AdminExitChoice; Terminate starts checked, so OK alone terminates.
 */
#include "core/screens/TerminateTestForm.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace core {
namespace {

// The dialog is the parent, so Qt deletes the buttons with it, and since they share one parent
// they exclude each other.
QRadioButton* option(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

TTerminateTestForm::TTerminateTestForm(bool returnToSelectionAllowed, QWidget* parent)
    : QDialog(parent),
      rbTerminate(option("rbTerminate", QStringLiteral("&Terminate Session (stores open session)"), this)),
      rbContinue(option("rbContinue", QStringLiteral("Cancel Test, C&ontinue Session"), this)),
      rbClose(option("rbClose", QStringLiteral("Cancel Test, C&lose Session"), this)),
      rbChoice(option("rbChoice", QStringLiteral("Cancel Test, &Return to Test Selection"), this)) {
  setObjectName(QStringLiteral("TerminateTestForm"));
  setWindowTitle(QStringLiteral("Administrative Exit Options"));
  // Fixed, with a caption but no caption buttons: only OK and Cancel leave it.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  rbTerminate->setChecked(true);
  // When the return is not allowed, the button stays visible but the user cannot check it.
  rbChoice->setEnabled(returnToSelectionAllowed);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &TTerminateTestForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TTerminateTestForm::reject);

  auto* layout = new QVBoxLayout(this);
  for (QRadioButton* button : {rbTerminate, rbContinue, rbClose, rbChoice}) layout->addWidget(button);
  layout->addWidget(buttons);
  // SetFixedSize pins the window to the layout's size hint, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

AdminExitChoice TTerminateTestForm::choice() const {
  if (rbContinue->isChecked()) return AdminExitChoice::ContinueSession;
  if (rbClose->isChecked()) return AdminExitChoice::CloseSession;
  // The isEnabled test means a disabled return choice, even if checked in code, falls through to
  // Terminate.
  if (rbChoice->isChecked() && rbChoice->isEnabled()) return AdminExitChoice::ReturnToTestSelection;
  return AdminExitChoice::Terminate;
}

}  // namespace core
