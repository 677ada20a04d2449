/*
 * Builds the ATB settings dialog as a grid of four captioned fields with italic hints, a bold
 * accommodation heading and three combo boxes filled from AtbChoiceLists behind an empty first
 * item, above OK and Cancel. A change to either ID field sets OK by that field's completeness
 * alone, and showEvent runs both checks so the second decides the starting state. done() refuses
 * every close while AtbIdHasBlank holds for either ID. ShowNuvikAtbDialog loads the values, runs
 * the dialog modally and copies the entry back only on Accepted.
 */
#include "intake/NUVIKATBForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/MessageBoxes.h"
#include "intake/RegistrationRules.h"
#include "widgets/MaskedEdit.h"
#include "widgets/OkCancelButtons.h"

namespace intake {
namespace {

constexpr int kNameLength = 50;

// Italic copy of the label's own font, used for the notes in the third grid column.
QLabel* hint(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont small = label->font();
  small.setItalic(true);
  label->setFont(small);
  return label;
}

}  // namespace

const std::array<QStringList, 3>& AtbChoiceLists() {
  // Built once on the first call and shared after; the combo boxes put an empty item before these,
  // so box index n is entry n-1 here.
  static const std::array<QStringList, 3> lists = {
      QStringList{QStringLiteral("campus disabilities specialist"), QStringLiteral("medical report"),
                  QStringLiteral("appropriate public agency or certified or licensed professional"),
                  QStringLiteral("observation of visible, physical disabilities and limitations")},
      QStringList{QStringLiteral("learning disability"), QStringLiteral("blind or low vision"),
                  QStringLiteral("attention deficit disorder (ADD)"),
                  QStringLiteral("mobility disability such as missing or limited use of hands"), QStringLiteral("wheelchair bound")},
      QStringList{QStringLiteral("extended time"), QStringLiteral("screen reader"), QStringLiteral("Braille"),
                  QStringLiteral("enlarged text"), QStringLiteral("raised desk to accommodate wheelchair"),
                  QStringLiteral("assistant to enter score")}};
  return lists;
}

TNUVIKATBForm::TNUVIKATBForm(QWidget* parent)
    : QDialog(parent),
      edtCollegeID(new widgets::MaskedEdit(this)),
      edtTesterID(new widgets::MaskedEdit(this)),
      edtTesterName(new QLineEdit(this)),
      edtCollegeName(new QLineEdit(this)) {
  setObjectName(QStringLiteral("NUVIKATBForm"));
  setWindowTitle(QStringLiteral("NUVIK ATB Settings"));
  auto* grid = new QGridLayout;
  // Each row puts caption, field and hint in columns 0, 1 and 2 of grid row r.
  const auto row = [&](int r, const QString& caption, QWidget* field, const QString& note) {
    grid->addWidget(new QLabel(caption, this), r, 0);
    grid->addWidget(field, r, 1);
    grid->addWidget(hint(note, this), r, 2);
  };
  edtCollegeID->setObjectName(QStringLiteral("edtCollegeID"));
  edtTesterID->setObjectName(QStringLiteral("edtTesterID"));
  edtTesterName->setObjectName(QStringLiteral("edtTesterName"));
  edtCollegeName->setObjectName(QStringLiteral("edtCollegeName"));
  // Both IDs get four digit positions under a "9999" picture and a fixed 60-pixel width.
  for (widgets::MaskedEdit* id : {edtCollegeID, edtTesterID}) {
    id->setPictureMask(QStringLiteral("9999"));
    id->setMaxLength(4);
    id->setFixedWidth(60);
  }
  for (QLineEdit* name : {edtTesterName, edtCollegeName}) {
    name->setMaxLength(kNameLength);
    name->setMinimumWidth(280);
  }
  row(0, QStringLiteral("College ID:"), edtCollegeID, QStringLiteral("(Required 4 digits)"));
  row(1, QStringLiteral("Tester ID:"), edtTesterID, QStringLiteral("(Required 4 digits)"));
  row(2, QStringLiteral("Tester Name:"), edtTesterName, QStringLiteral("(Optional)"));
  row(3, QStringLiteral("College:"), edtCollegeName, QStringLiteral("(Optional)"));

  auto* accommodation = new QLabel(QStringLiteral("Fill in below only if an accommodation is provided:"), this);
  QFont bold = accommodation->font();
  bold.setBold(true);
  accommodation->setFont(bold);
  // The heading spans all three columns of row 4; the lists follow in rows 5 to 7.
  grid->addWidget(accommodation, 4, 0, 1, 3);
  const char* const names[] = {"cbSource", "cbDisability", "cbAccommodation"};
  const QString captions[] = {QStringLiteral("Source of verification of disability: "), QStringLiteral("Disability: "),
                              QStringLiteral("Accommodation:")};
  for (int list = 0; list < 3; ++list) {
    cbChoices[list] = new QComboBox(this);
    cbChoices[list]->setObjectName(QLatin1String(names[list]));
    // The empty first item makes index 0 mean no choice, matching the zero default of
    // NuvikAtbEntry::choices.
    cbChoices[list]->addItem(QString());
    cbChoices[list]->addItems(AtbChoiceLists()[list]);
    cbChoices[list]->setCurrentIndex(0);
    grid->addWidget(new QLabel(captions[list], this), 5 + list, 0);
    // Each list spans columns 1 and 2, as the lists have no hint.
    grid->addWidget(cbChoices[list], 5 + list, 1, 1, 2);
  }

  QDialogButtonBox* buttons = widgets::makeOkCancelButtons(this);
  // The button is found by object name, so makeOkCancelButtons must name it "btnOK"; it starts
  // disabled until showEvent checks the IDs.
  btnOK = buttons->findChild<QPushButton*>(QStringLiteral("btnOK"));
  btnOK->setEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  // Each handler looks only at its own field, so OK follows whichever ID changed last.
  connect(edtCollegeID, &QLineEdit::textChanged, this, &TNUVIKATBForm::edtCollegeIDChange);
  connect(edtTesterID, &QLineEdit::textChanged, this, &TNUVIKATBForm::edtTesterIDChange);
}

void TNUVIKATBForm::setEntry(const NuvikAtbEntry& entry) {
  edtCollegeID->setValue(entry.collegeId);
  edtTesterID->setValue(entry.testerId);
  edtTesterName->setText(entry.testerName);
  edtCollegeName->setText(entry.collegeName);
  for (int list = 0; list < 3; ++list) cbChoices[list]->setCurrentIndex(entry.choices[list]);
}

NuvikAtbEntry TNUVIKATBForm::entry() const {
  NuvikAtbEntry entry;
  entry.collegeId = edtCollegeID->value();
  entry.testerId = edtTesterID->value();
  entry.testerName = edtTesterName->text().trimmed();
  entry.collegeName = edtCollegeName->text().trimmed();
  // currentIndex() is -1 when a box has no current item; std::max maps that to 0, the empty entry.
  for (int list = 0; list < 3; ++list) entry.choices[list] = std::max(0, cbChoices[list]->currentIndex());
  return entry;
}

// A complete College ID enables OK even while the Tester ID is incomplete, and the Tester ID
// handler works the same way.
void TNUVIKATBForm::edtCollegeIDChange() { btnOK->setEnabled(AtbIdComplete(edtCollegeID->value())); }

void TNUVIKATBForm::edtTesterIDChange() { btnOK->setEnabled(AtbIdComplete(edtTesterID->value())); }

void TNUVIKATBForm::showEvent(QShowEvent* event) {
  // Runs after the base show so both fields hold their values; the tester check runs last and
  // decides whether OK starts enabled.
  QDialog::showEvent(event);
  edtCollegeIDChange();
  edtTesterIDChange();
}

void TNUVIKATBForm::done(int result) {
  // Applies to reject as well as accept, so Cancel, Escape and the close button are all refused
  // with the message while a blank remains.
  if (AtbIdHasBlank(edtCollegeID->value()) || AtbIdHasBlank(edtTesterID->value())) {
    core::MessageBoxes::error(QString::fromLatin1(kAtbBlankRefused));
    return;
  }
  QDialog::done(result);
}

bool ShowNuvikAtbDialog(NuvikAtbEntry& values) {
  // A dialog without a parent; exec() blocks until done() lets it close.
  TNUVIKATBForm form;
  form.setEntry(values);
  if (form.exec() != QDialog::Accepted) return false;
  // The names come back trimmed, and a list left on its empty item comes back as 0.
  values = form.entry();
  return true;
}

}  // namespace intake
