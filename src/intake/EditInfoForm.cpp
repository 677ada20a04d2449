/*
 * Builds the Edit Name/ID dialog with two identical blocks: the stored record as block 1 and the
 * present login as block 2. Each block holds editable name and ID fields and a read-only login
 * date. addBlock keeps pointers to the editors, and record() and present() read them back on each
 * call, trimming the names and dashing the ID again, so they reflect the administrator's edits.
 */
#include "intake/EditInfoForm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/SsnHelpers.h"
#include "widgets/ForegroundClaim.h"
#include "widgets/MaskedEdit.h"
#include "widgets/OkCancelButtons.h"

namespace intake {
namespace {

QLineEdit* entry(const QString& name, int number, const QString& value, int maxLength, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  // The block number makes each object name unique, for example edLastName1 and edLastName2.
  edit->setObjectName(name + QString::number(number));
  edit->setMaxLength(maxLength);
  edit->setText(value);
  return edit;
}

}  // namespace

TEditInfoForm::TEditInfoForm(const RecordIdentity& record, const QString& recordDate, const RecordIdentity& present,
                             const QString& presentDate, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("EditInfoForm"));
  setWindowTitle(QStringLiteral("Edit Name/ID"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  new widgets::ForegroundClaim(this);
  auto* layout = new QVBoxLayout(this);
  m_record = addBlock(1, QStringLiteral("Student record located in the ZOLT database:"), record, recordDate);
  m_present = addBlock(2, QStringLiteral("Present student logged-in:"), present, presentDate);
  layout->addWidget(widgets::makeOkCancelButtons(this));
}

TEditInfoForm::Block TEditInfoForm::addBlock(int number, const QString& heading, const RecordIdentity& identity,
                                             const QString& date) {
  auto* group = new QGroupBox(heading, this);
  auto* form = new QFormLayout(group);
  // The limits are 31, 21 and 1 characters for last name, first name and middle initial.
  Block block{entry(QStringLiteral("edLastName"), number, identity.lastName, 31, group),
              entry(QStringLiteral("edFirstName"), number, identity.firstName, 21, group),
              entry(QStringLiteral("edMiddleInitial"), number, identity.middleInitial, 1, group),
              new widgets::MaskedEdit(group)};
  block.id->setObjectName(QStringLiteral("edID") + QString::number(number));
  block.id->setPictureMask(QStringLiteral("x99-99-9999"));
  // The ID enters without dashes; identityOf formats it again when it is read back.
  block.id->setValue(core::StripSsnDashes(identity.id));
  QLineEdit* loginDate = entry(QStringLiteral("edDate"), number, date, 10, group);
  loginDate->setReadOnly(true);
  form->addRow(QStringLiteral("Last Name"), block.lastName);
  form->addRow(QStringLiteral("First Name"), block.firstName);
  form->addRow(QStringLiteral("MI"), block.middleInitial);
  form->addRow(QStringLiteral("ID"), block.id);
  form->addRow(QStringLiteral("Login Date"), loginDate);
  // layout() is the QVBoxLayout the constructor created before the blocks, so the blocks stack in
  // call order above the buttons.
  static_cast<QVBoxLayout*>(layout())->addWidget(group);
  return block;
}

RecordIdentity TEditInfoForm::identityOf(const Block& block) {
  // The formatted ID is trimmed as well, so trailing blanks from the formatting do not make an
  // unchanged ID look different.
  return {block.lastName->text().trimmed(), block.firstName->text().trimmed(), block.middleInitial->text().trimmed(),
          core::FormatSsn(block.id->value()).trimmed()};
}

RecordIdentity TEditInfoForm::record() const { return identityOf(m_record); }
RecordIdentity TEditInfoForm::present() const { return identityOf(m_present); }

}  // namespace intake
