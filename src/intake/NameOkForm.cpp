/*
 * Builds the screen that shows the examinee's entered name, ID and birth date and waits for them
 * to confirm. VerificationSettings::read collects the options from the two settings stores.
 * VerificationTextsFor turns those options and the SSN into the ID caption, the ID text and the
 * instruction lines, and the constructor lays these out as label rows. guardKey is handed to the
 * examinee conduct as its key hook: it runs the station guard and accepts once the session reports
 * the administrator's Yes. Between show and hide the screen marks AdminExitMode, but only when the
 * administrator must confirm.
 */
#include "intake/NameOkForm.h"

#include <QKeyEvent>
#include <QLabel>

#include "core/SsnHelpers.h"
#include "core/StdIdSettings.h"
#include "core/ZoltTaSettings.h"
#include "core/screens/ExamineeConduct.h"
#include "core/screens/KeyGuard.h"
#include "intake/LoginScreenParts.h"

namespace intake {
namespace {

// Every row and line position below is laid out for this fixed size: the value column ends at x
// 524 and the confirmation lines end at x 540.
constexpr QSize kScreenSize(560, 320);
// AdminExitMode while the screen waits for the administrator's word.
constexpr int kAdminExitVerification = 2;

// Rows start at y 28 and are 30 pixels apart, so row 4 (birth date) sits at y 148, clear of the
// confirmation lines at 204. The caption is right-aligned to end at x 190, and the value starts at
// 204 in the entry font.
void addIdentityRow(QWidget* screen, int row, const char* captionName, const QString& caption, const char* valueName,
                    const QString& value) {
  const int top = 28 + row * 30;
  AddLoginLabel(screen, captionName, caption, QRect(40, top, 150, 24))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QLabel* shown = AddLoginLabel(screen, valueName, value, QRect(204, top, 320, 24));
  shown->setFont(LoginEntryFont());
}

}  // namespace

// Both settings stores are opened on the same workDir, and each field is read once into a plain
// value copy.
VerificationSettings VerificationSettings::read(const QString& workDir) {
  using core::StdIdSettings;
  using core::ZoltTaSettings;
  const ZoltTaSettings options = ZoltTaSettings::in(workDir);
  const StdIdSettings stdId = StdIdSettings::in(workDir);
  VerificationSettings settings;
  settings.studentLoginIdOrSsn = options.get(ZoltTaSettings::StudentLoginIdOrSsn);
  settings.removeStudentIdDashes = options.get(ZoltTaSettings::RemoveStudentIdDashes);
  settings.requireTestAdministratorKeystroke = options.get(ZoltTaSettings::RequireTestAdministratorKeystroke);
  settings.messageLine1 = stdId.get(StdIdSettings::VerificationScreenMessageLine1);
  settings.messageLine2 = stdId.get(StdIdSettings::VerificationScreenMessageLine2);
  return settings;
}

VerificationTexts VerificationTextsFor(const VerificationSettings& settings, const QString& examineeSsn) {
  VerificationTexts texts;
  // Only a value of exactly 1 gives the SSN caption; any other value, including the default 0,
  // gives "ID:".
  texts.idLabel = settings.studentLoginIdOrSsn == 1 ? QStringLiteral("Soc. Sec. #:") : QStringLiteral("ID:");
  // With dash removal on, the SSN is shown as stored; otherwise FormatSsn lays it out.
  texts.id = settings.removeStudentIdDashes ? examineeSsn : core::FormatSsn(examineeSsn);
  if (settings.messageLine1.trimmed().isEmpty()) {
    texts.line1 = settings.requireTestAdministratorKeystroke
                      ? QStringLiteral("If the above information is correct, contact the Test Administrator.")
                      : QStringLiteral("If the above information is correct, press ENTER to continue.");
    texts.line1Centred = true;
  } else {
    texts.line1 = settings.messageLine1;
    texts.line2 = settings.messageLine2;
  }
  return texts;
}

TNameOkForm::TNameOkForm(core::SessionContext& session, const VerificationSettings& settings, QWidget* parent)
    : widgets::ExamineeScreen(
          core::examineeConduct(session.state, [this](const widgets::ExamineeKey& key) { return guardKey(key); },
                                widgets::ExamineeScreen::Placement::Centred),
          parent),
      m_session(session),
      m_stationGuard(core::makeKeyGuard(session)),
      m_administratorConfirms(settings.requireTestAdministratorKeystroke) {
  setObjectName(QStringLiteral("NameOkForm"));
  setWindowTitle(QStringLiteral("Is this information correct?"));
  setFixedSize(kScreenSize);
  // Cleared so that a Yes left over from an earlier screen cannot accept this one on the first key
  // that reaches guardKey.
  session.state.AdminProceed = false;

  const core::SessionState& state = session.state;
  const VerificationTexts texts = VerificationTextsFor(settings, state.ExamineeSSN);
  addIdentityRow(this, 0, "lblLastName", QStringLiteral("Last Name:"), "lblLastNameValue", state.LastName);
  addIdentityRow(this, 1, "lblFirstName", QStringLiteral("First Name:"), "lblFirstNameValue", state.FirstName);
  addIdentityRow(this, 2, "lblMiddleInitial", QStringLiteral("Middle Initial:"), "lblMiddleInitialValue",
                 state.MiddleInitial);
  addIdentityRow(this, 3, "lblID", texts.idLabel, "lblIDValue", texts.id);
  addIdentityRow(this, 4, "lblBirthDate", QStringLiteral("Date of Birth:"), "lblBirthDateValue", state.BirthDate);

  lblConfirm1 = AddLoginLabel(this, "lblConfirm1", texts.line1, QRect(20, 204, 520, 22));
  if (texts.line1Centred) lblConfirm1->setAlignment(Qt::AlignCenter);
  lblConfirm2 = AddLoginLabel(this, "lblConfirm2", texts.line2, QRect(20, 228, 520, 22));
  AddLoginLabel(this, "lblGoBack", QStringLiteral("Press the SPACE BAR to go back and make corrections."),
                QRect(20, 276, 520, 22))
      ->setAlignment(Qt::AlignCenter);
}

// The station guard judges the key first; afterwards the screen accepts only when both
// AdminProceed is set and SessionGo is nonzero. The guard's own verdict is returned unchanged.
bool TNameOkForm::guardKey(const widgets::ExamineeKey& key) {
  const bool consumed = m_stationGuard(key);
  if (m_session.state.AdminProceed && m_session.state.SessionGo != 0) accept();
  return consumed;
}

void TNameOkForm::waitForAdministrator(bool waiting) {
  // When the administrator need not confirm, AdminExitMode is left untouched.
  if (m_administratorConfirms) m_session.state.AdminExitMode = waiting ? kAdminExitVerification : 0;
}

// The wait lasts from showing to closing. Losing the activation does not end
// it: the combination dialog takes the activation in the middle of the
// administrator's confirmation, which must still find the screen waiting.
// AdminExitMode is back to 0 once the screen has closed, however it closed.
void TNameOkForm::showEvent(QShowEvent* event) {
  widgets::ExamineeScreen::showEvent(event);
  waitForAdministrator(true);
}

void TNameOkForm::hideEvent(QHideEvent* event) {
  waitForAdministrator(false);
  widgets::ExamineeScreen::hideEvent(event);
}

// Space rejects, which sends the examinee back to correct their entry. Enter is swallowed whenever
// the administrator must confirm, so only the administrator's path can accept. Escape is swallowed
// so that it does not close the screen the way it closes a dialog.
void TNameOkForm::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
      reject();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!m_administratorConfirms) accept();
      return;
    case Qt::Key_Escape:
      return;
    default:
      widgets::ExamineeScreen::keyPressEvent(event);
  }
}

}  // namespace intake
