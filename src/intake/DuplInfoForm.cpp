/*
 * Shows the found record next to the login's identity and lets the administrator pick the earlier
 * or later name; the later name is picked at first. Edit opens TEditInfoForm on the stored record
 * as currently edited and on the present login. Its OK writes the login names into the state,
 * keeps the edited stored record in m_storedAfter, takes the login ID without dashes as m_idToUse,
 * and refreshes the labels, while m_storedBefore keeps the original record.
 */
#include "intake/DuplInfoForm.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/SsnHelpers.h"
#include "intake/DuplicateSearches.h"
#include "intake/EditInfoForm.h"

namespace intake {
namespace {

// Formats the name as "Last, First M" and cuts the whole string to 50 characters.
QString nameOf(const RecordIdentity& identity) {
  return (identity.lastName + QStringLiteral(", ") + identity.firstName + QLatin1Char(' ') + identity.middleInitial)
      .left(50);
}

}  // namespace

TDuplInfoForm::TDuplInfoForm(core::SessionState& state, const FoundRecord& record, const RecordIdentity& stored,
                             QWidget* parent)
    : DuplicateScreen("DuplInfoForm", QStringLiteral("Same ID, Different Name"), parent),
      m_state(state),
      m_record(record),
      m_storedBefore(stored),
      m_storedAfter(stored),
      m_idToUse(state.ExamineeSSN) {
  addLine("lblLocated", QStringLiteral("The following student record was located in the ZOLT database:"));
  m_recordName = addLine("lblRecordName", record.name);
  m_recordId = addLine("lblRecordID", stored.id);
  addLine("lblRecordDate", record.date);
  addLine("lblPresent", QStringLiteral("The present student logged-in as:"));
  m_loginName = addLine("lblLoginName", LoginName(state));
  m_loginId = addLine("lblLoginID", DashedExamineeId(state));
  addLine("lblLoginDate", state.TestDate.toString(QStringLiteral("MM/dd/yyyy")));

  rbEarlierName = new QRadioButton(QStringLiteral("Use earlier name"), this);
  rbEarlierName->setObjectName(QStringLiteral("rbEarlierName"));
  rbLaterName = new QRadioButton(QStringLiteral("Use later name"), this);
  rbLaterName->setObjectName(QStringLiteral("rbLaterName"));
  rbLaterName->setChecked(true);
  body()->addWidget(rbEarlierName);
  body()->addWidget(rbLaterName);

  QPushButton* editButton = makeButton("btnEdit", QStringLiteral("&Edit"));
  // The open session's record is the session's own: it is corrected by the login.
  editButton->setEnabled(!record.fromOpenSession);
  connect(editButton, &QPushButton::clicked, this, &TDuplInfoForm::edit);
  addButtons({editButton});
  okButton()->setDefault(true);
}

bool TDuplInfoForm::useEarlierName() const { return rbEarlierName->isChecked(); }

void TDuplInfoForm::edit() {
  // The present block is built from the state's current names and the ID in use, shown dashed.
  const RecordIdentity present{m_state.LastName, m_state.FirstName, m_state.MiddleInitial,
                               core::FormatSsn(m_idToUse).trimmed()};
  TEditInfoForm form(m_storedAfter, m_record.date, present, m_state.TestDate.toString(QStringLiteral("MM/dd/yyyy")),
                     this);
  // On Cancel, the state, the IDs and the labels all stay as they were.
  if (form.exec() != QDialog::Accepted) return;
  m_storedAfter = form.record();
  const RecordIdentity login = form.present();
  // The names are cut to 30, 20 and 1 characters before they go into the state.
  m_state.LastName = login.lastName.left(30);
  m_state.FirstName = login.firstName.left(20);
  m_state.MiddleInitial = login.middleInitial.left(1);
  // The ID is kept without dashes and without blanks; showIdentities dashes it again for display.
  m_idToUse = core::StripSsnDashes(login.id).trimmed();
  showIdentities();
}

void TDuplInfoForm::showIdentities() {
  m_recordName->setText(nameOf(m_storedAfter));
  m_recordId->setText(m_storedAfter.id);
  m_loginName->setText(LoginName(m_state));
  m_loginId->setText(core::FormatSsn(m_idToUse).trimmed());
}

}  // namespace intake
