/*
 * Builds the name login screen on the examinee screen base with fixed-place labels and three
 * upper-case masked fields. The simplified layout rewords one line, hides four labels and shifts
 * the rest. Enter moves from field to field and, from the middle initial, runs btnOkClick, which
 * rejects when the session has stopped, checks last and first name with ValidateName, reports the
 * first problem on its field, and otherwise accepts. entry() and setEntry() carry the three texts
 * out and in.
 */
#include "intake/NameForm.h"

#include <QKeyEvent>
#include <QLabel>

#include "core/screens/ExamineeConduct.h"
#include "core/screens/KeyGuard.h"
#include "intake/LoginScreenParts.h"
#include "intake/LoginValidation.h"
#include "widgets/MaskedEdit.h"

namespace intake {
namespace {

// Fixed at 600 by 340 pixels, the area every geometry below is laid out in.
constexpr QSize kScreenSize(600, 340);
// Where the simplified screen moves the labels and fields, into the room of
// the instruction lines it hides.
constexpr QPoint kSimplifiedShift(40, -92);

widgets::MaskedEdit* addNameField(QWidget* screen, const char* objectName, int maxLength, const QRect& geometry) {
  auto* field = new widgets::MaskedEdit(screen);
  field->setObjectName(QString::fromLatin1(objectName));
  field->setMaxLength(maxLength);
  field->setUpperCase(true);
  field->setGeometry(geometry);
  return field;
}

}  // namespace

TNameForm::TNameForm(core::SessionContext& session, bool simplified, QWidget* parent)
    : widgets::ExamineeScreen(core::examineeConduct(session.state, core::makeKeyGuard(session),
                                                    widgets::ExamineeScreen::Placement::Centred),
                              parent),
      m_state(session.state) {
  setObjectName(QStringLiteral("NameForm"));
  setWindowTitle(QStringLiteral("Test Login"));
  setFixedSize(kScreenSize);

  lblInstruction1 = AddLoginLabel(
      this, "lblInstruction1", QStringLiteral("Please type your last name, first name, and middle initial in the spaces"),
      QRect(24, 20, 560, 20));
  // The simplified screen keeps only this line, reworded, as its instruction.
  lblInstruction2 = AddLoginLabel(this, "lblInstruction2",
                                  simplified ? QStringLiteral("Please type in:")
                                             : QStringLiteral("below.  Press ENTER after each part of your name."),
                                  QRect(24, 40, 560, 20));
  lblEnterHint = AddLoginLabel(this, "lblEnterHint",
                               QStringLiteral("Press ENTER after middle inital to continue to the next screen."),
                               QRect(24, 72, 560, 20));
  lblTabHint = AddLoginLabel(this, "lblTabHint",
                             QStringLiteral("Press TAB after middle initial to go back to last name for correction."),
                             QRect(24, 92, 560, 20));
  lblTabKeyHint = AddLoginLabel(this, "lblTabKeyHint",
                                QStringLiteral("The tab key is located on the upper left portion of the keyboard."),
                                QRect(24, 112, 560, 20));

  // With the shift, the Last Name row moves from (40, 164) to (80, 72), the row of the hidden
  // Enter hint.
  const QPoint shift = simplified ? kSimplifiedShift : QPoint();
  lblLastName = AddLoginLabel(this, "lblLastName", QStringLiteral("Last Name"), QRect(40, 164, 110, 24).translated(shift));
  lblFirstName =
      AddLoginLabel(this, "lblFirstName", QStringLiteral("First Name"), QRect(40, 196, 110, 24).translated(shift));
  lblMiddleName =
      AddLoginLabel(this, "lblMiddleName", QStringLiteral("Middle Initial"), QRect(40, 228, 110, 24).translated(shift));
  edLastName = addNameField(this, "edLastName", kLastNameLength, QRect(160, 164, 300, 24).translated(shift));
  edFirstName = addNameField(this, "edFirstName", kFirstNameLength, QRect(160, 196, 220, 24).translated(shift));
  // The middle initial field is one position long, so that entry is at most one character.
  edMiddleName = addNameField(this, "edMiddleName", 1, QRect(160, 228, 32, 24).translated(shift));
  edMiddleName->setPictureMask(QStringLiteral("a"));
  lblContinue = AddLoginLabel(this, "lblContinue",
                              QStringLiteral("(Press ENTER to continue or press TAB to go back to the last name.)"),
                              QRect(24, 290, 560, 20));

  if (simplified) {
    for (QLabel* hidden : {lblInstruction1, lblEnterHint, lblTabHint, lblTabKeyHint}) hidden->hide();
  }
  setTabOrder(edLastName, edFirstName);
  setTabOrder(edFirstName, edMiddleName);
  edLastName->setFocus();
}

NameEntry TNameForm::entry() const {
  // Last and first names are returned untrimmed, so ValidateName sees their blanks; only the
  // middle initial's value is trimmed.
  return {edLastName->text(), edFirstName->text(), edMiddleName->value().trimmed()};
}

void TNameForm::setEntry(const NameEntry& entry) {
  edLastName->setText(entry.lastName);
  edFirstName->setText(entry.firstName);
  edMiddleName->setValue(entry.middleInitial);
}

void TNameForm::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter in the last or first name only moves the focus; the names are checked only when
      // Enter is pressed in the middle initial.
      if (focusWidget() == edMiddleName) {
        btnOkClick();
      } else {
        // Moves along the tab order set in the constructor, from last to first to middle.
        focusNextChild();
      }
      return;
    case Qt::Key_Escape:
      // The examinee cannot leave the login; only the administrator exit can.
      return;
    default:
      // Every other key goes to the base screen's own handling.
      widgets::ExamineeScreen::keyPressEvent(event);
  }
}

void TNameForm::btnOkClick() {
  // A stopped session closes the screen with reject, so the caller writes nothing into the state.
  if (m_state.SessionGo == 0) {
    reject();
    return;
  }
  const NameEntry typed = entry();
  if (const auto problem = ValidateName(typed.lastName, typed.firstName)) {
    // The error dialog shows first, then the field at fault gets the focus with its text selected,
    // and the screen stays open for correction.
    ReportEntryError(problem->field == NameField::LastName ? edLastName : edFirstName, problem->message);
    return;
  }
  accept();
}

}  // namespace intake
