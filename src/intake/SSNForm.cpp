/*
 * Builds the ID and birth-date login screen. IdEntrySettings::read pulls the ID options from the
 * work folder's settings, IdEntryLayoutFor turns them into a picture mask, a length, a prefill and
 * instruction lines, and TSSNForm lays out its fields from that layout. Enter moves from the ID to
 * the birth date, and from there btnOkClick checks SessionGo and runs ValidateIdLogin before
 * accepting. A cursor position for the prefill is remembered at construction and applied on the
 * first activation, unless setEntry replaces the field first.
 */
#include "intake/SSNForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

#include "core/ZoltTaSettings.h"
#include "core/screens/ExamineeConduct.h"
#include "core/screens/KeyGuard.h"
#include "intake/LoginScreenParts.h"
#include "intake/LoginValidation.h"
#include "widgets/MaskedEdit.h"

namespace intake {
namespace {

constexpr QSize kScreenSize(600, 340);
constexpr int kNarrowFieldWidth = 78;
constexpr int kIdFieldWidth = 124;
constexpr int kNinePositions = 9;

// Also true for an empty text, since all_of over no characters holds; the caller's size check
// keeps that case out.
bool allDigits(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

IdEntrySettings IdEntrySettings::read(const QString& workDir) {
  using core::ZoltTaSettings;
  const ZoltTaSettings file = ZoltTaSettings::in(workDir);
  IdEntrySettings settings;
  settings.studentLoginIdOrSsn = file.get(ZoltTaSettings::StudentLoginIdOrSsn);
  settings.removeStudentIdDashes = file.get(ZoltTaSettings::RemoveStudentIdDashes);
  settings.prefaceStudentIdWithLetter = file.get(ZoltTaSettings::PrefaceStudentIdWithLetter);
  settings.prefaceLetter = file.get(ZoltTaSettings::PrefaceLetter);
  settings.customizeSsnIdRequest = file.get(ZoltTaSettings::CustomizeSsnIdRequest);
  settings.customizeSsnIdMessage1 = file.get(ZoltTaSettings::CustomizeSsnIdMessage1);
  settings.customizeSsnIdMessage2 = file.get(ZoltTaSettings::CustomizeSsnIdMessage2);
  return settings;
}

// Each branch only overwrites fields, so with every setting off the layout keeps its defaults:
// picture x99-99-9999, length 11, the dashed wording and the label ID.
IdEntryLayout IdEntryLayoutFor(const IdEntrySettings& settings) {
  IdEntryLayout layout;
  if (settings.studentLoginIdOrSsn == 1) {
    layout.line1.clear();
    layout.line2 = QStringLiteral("Please enter your Social Security Number.");
    layout.label = QStringLiteral("Soc. Sec. #");
  }
  // Without dashes the field has one letter-or-digit position and eight digits in the narrow
  // width. The wording of the SSN branch is replaced, but its label stays.
  if (settings.removeStudentIdDashes) {
    layout.picture = QStringLiteral("x99999999");
    layout.length = kNinePositions;
    layout.narrow = true;
    layout.line1.clear();
    layout.line2 = QStringLiteral("Please enter your ID.  It may be up to 9 characters and should include only numbers.");
  }
  if (settings.prefaceStudentIdWithLetter) {
    const QString& letters = settings.prefaceLetter;
    // Only a preface of one to three characters is used; an empty or longer one leaves the layout
    // as it was.
    if (letters.size() >= 1 && letters.size() <= 3) {
      layout.prefill = letters;
      // Digits fit the digit positions of the usual picture; anything else
      // needs positions of its own.
      if (!allDigits(letters)) {
        const auto count = letters.size();
        // For "AB" the picture is "xx9999999": two free positions, then seven digits, nine in all.
        // The width is not narrowed here unless the no-dashes setting did it.
        layout.picture = QString(count, u'x') + QString(kNinePositions - count, u'9');
        layout.length = kNinePositions;
        layout.line1 =
            QStringLiteral("Please enter your ID.  It may be up to 9 characters and should include only letters");
        layout.line2 = QStringLiteral("and numbers.");
      }
    }
  }
  // A blank second message puts the first message alone on the lower line and empties the upper
  // one.
  if (settings.customizeSsnIdRequest) {
    if (!settings.customizeSsnIdMessage2.trimmed().isEmpty()) {
      layout.line1 = settings.customizeSsnIdMessage1;
      layout.line2 = settings.customizeSsnIdMessage2;
    } else {
      layout.line1.clear();
      layout.line2 = settings.customizeSsnIdMessage1;
    }
  }
  return layout;
}

TSSNForm::TSSNForm(core::SessionContext& session, const IdEntryLayout& layout, QWidget* parent)
    : widgets::ExamineeScreen(core::examineeConduct(session.state, core::makeKeyGuard(session),
                                                    widgets::ExamineeScreen::Placement::Centred),
                              parent),
      m_state(session.state) {
  setObjectName(QStringLiteral("SSNForm"));
  setWindowTitle(QStringLiteral("Test Login"));
  setFixedSize(kScreenSize);

  lblIdLine1 = AddLoginLabel(this, "lblIdLine1", layout.line1, QRect(24, 20, 560, 20));
  lblIdLine2 = AddLoginLabel(this, "lblIdLine2", layout.line2, QRect(24, 40, 560, 20));
  lblSSN = AddLoginLabel(this, "lblSSN", layout.label, QRect(40, 76, 110, 26));
  edSSN = new widgets::MaskedEdit(this);
  edSSN->setObjectName(QStringLiteral("edSSN"));
  edSSN->setFont(LoginEntryFont());
  edSSN->setPictureMask(layout.picture);
  edSSN->setMaxLength(layout.length);
  edSSN->setGeometry(160, 76, layout.narrow ? kNarrowFieldWidth : kIdFieldWidth, 26);
  // The cursor position just after the prefill is kept and applied later in changeEvent, once the
  // window is active, rather than being set now.
  if (!layout.prefill.isEmpty()) {
    edSSN->setValue(layout.prefill);
    m_prefaceCursor = edSSN->cursorPosition();
  }

  lblBDLine1 = AddLoginLabel(
      this, "lblBDLine1",
      QStringLiteral("Please enter your Date of Birth.  It should be entered month first, followed by"),
      QRect(24, 124, 560, 20));
  lblBDLine2 = AddLoginLabel(this, "lblBDLine2", QStringLiteral("day, and then year."), QRect(24, 144, 560, 20));
  lblExamples = AddLoginLabel(this, "lblExamples", QStringLiteral("Examples:  "), QRect(40, 170, 80, 20));
  lblExample1 = AddLoginLabel(this, "lblExample1", QStringLiteral("Type 10/23/1972 for October 23, 1972."),
                              QRect(120, 170, 440, 20));
  lblExample2 = AddLoginLabel(this, "lblExample2", QStringLiteral("Type 01/01/1970 for January 1, 1970."),
                              QRect(120, 190, 440, 20));
  lblBD = AddLoginLabel(this, "lblBD", QStringLiteral("Date of Birth"), QRect(40, 228, 110, 26));
  edBD = new widgets::MaskedEdit(this);
  edBD->setObjectName(QStringLiteral("edBD"));
  edBD->setFont(LoginEntryFont());
  edBD->setPictureMask(QStringLiteral("mm/dd/yyyy"));
  edBD->setGeometry(160, 228, kIdFieldWidth, 26);
  lblContinue = AddLoginLabel(this, "lblContinue", QStringLiteral("(Press ENTER to continue or press TAB to go back)"),
                              QRect(296, 228, 300, 26));

  setTabOrder(edSSN, edBD);
  edSSN->setFocus();
}

IdLoginEntry TSSNForm::entry() const { return {edSSN->value(), edBD->displayText()}; }

void TSSNForm::setEntry(const QString& examineeId, const QString& birthDate) {
  edSSN->setValue(examineeId);
  edBD->setText(birthDate);
  // Dropping the pending position stops the first activation from moving the cursor inside the
  // restored ID.
  m_prefaceCursor.reset();
}

void TSSNForm::changeEvent(QEvent* event) {
  widgets::ExamineeScreen::changeEvent(event);
  // Typing goes on after the leading characters instead of replacing them.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_prefaceCursor) {
    edSSN->deselect();
    edSSN->setCursorPosition(*m_prefaceCursor);
    m_prefaceCursor.reset();
  }
}

void TSSNForm::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter in the ID field never closes the screen; it only moves to the birth date. Escape is
      // swallowed, so no key dismisses the screen.
      if (focusWidget() == edBD) {
        btnOkClick();
      } else {
        edBD->setFocus(Qt::TabFocusReason);
      }
      return;
    case Qt::Key_Escape:
      return;
    default:
      widgets::ExamineeScreen::keyPressEvent(event);
  }
}

void TSSNForm::btnOkClick() {
  // With SessionGo at 0 the screen closes as rejected, without checking the entry.
  if (m_state.SessionGo == 0) {
    reject();
    return;
  }
  const IdLoginEntry typed = entry();
  // The problem names the field to report on; the screen stays open until the entry passes.
  if (const auto problem = ValidateIdLogin(typed.id, typed.birthDate)) {
    ReportEntryError(problem->field == IdLoginField::Id ? static_cast<QWidget*>(edSSN) : edBD, problem->message);
    return;
  }
  accept();
}

}  // namespace intake
