/*
 * Lists the stored records that have the login's name next to the login's own details, and offers
 * three ID choices. highlightChanged enables the two record-based choices only while a row is
 * highlighted, and choice() and highlightedRow() report the administrator's decision once the
 * screen closes.
 */
#include "intake/DuplNameForm.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "intake/EvaluateTPForm.h"

namespace intake {
namespace {

// The rows appear in the order they are given, so highlightedRow() indexes into the caller's list.
QStringList rowTexts(const QList<SameNameRow>& rows) {
  QStringList texts;
  for (const SameNameRow& row : rows) texts.append(row.text());
  return texts;
}

}  // namespace

TDuplNameForm::TDuplNameForm(const core::SessionState& state, const QString& periodLabel,
                             const QList<SameNameRow>& rows, const QStringList& details, QWidget* parent)
    : DuplicateScreen("DuplNameForm", QStringLiteral("Duplicate Name Check"), parent) {
  addLine("lblLoggedIn", QStringLiteral("The current student logged-in as:"));
  addLine("lblName", LoginName(state));
  addLine("lblID", DashedExamineeId(state));
  addLine("lblPeriod", periodLabel);
  addLine("lblBirthDate", state.BirthDate);
  addLine("lblFound", QStringLiteral("The following student records with the same name were found in the testing "
                                     "period(s) searched:"));
  // A tab-separated header, with tab stops at 205, 280 and 355 px for the ID, birth date and
  // period columns.
  lbDuplicates = addList("lbDuplicates", QStringLiteral("Name\tID\tBirth Date\tTesting Period"), {205, 280, 355},
                         rowTexts(rows));

  rbNewRecord = new QRadioButton(QStringLiteral("New record - Use ID of current student"), this);
  rbNewRecord->setObjectName(QStringLiteral("rbNewRecord"));
  // New record is the default choice because it needs no highlighted row.
  rbNewRecord->setChecked(true);
  rbUseRecordId = new QRadioButton(QStringLiteral("Duplicate Record - Use ID of the highlighted record."), this);
  rbUseRecordId->setObjectName(QStringLiteral("rbUseRecordId"));
  rbChangeRecordId = new QRadioButton(
      QStringLiteral("Duplicate Record - Use ID of the current student and change ID of highlighted record."), this);
  rbChangeRecordId->setObjectName(QStringLiteral("rbChangeRecordId"));
  for (QRadioButton* choice : {rbNewRecord, rbUseRecordId, rbChangeRecordId}) body()->addWidget(choice);

  QPushButton* detailsButton = makeButton("btnDetails", QStringLiteral("&Details"));
  // The details are copied into the lambda, so the dialog can be opened any number of times.
  connect(detailsButton, &QPushButton::clicked, this, [this, details] { TEvaluateTPForm(details, this).exec(); });
  addButtons({detailsButton});
  okButton()->setDefault(true);

  connect(lbDuplicates, &QTreeWidget::itemSelectionChanged, this, &TDuplNameForm::highlightChanged);
  // Called once at the end, so the two record-based choices start out disabled when no row is
  // highlighted.
  highlightChanged();
}

void TDuplNameForm::highlightChanged() {
  const bool highlighted = highlightedRow().has_value();
  rbUseRecordId->setEnabled(highlighted);
  rbChangeRecordId->setEnabled(highlighted);
  // When the highlight is cleared, the choice falls back to New record, so a record option is not
  // left chosen with no row.
  if (!highlighted) rbNewRecord->setChecked(true);
}

TDuplNameForm::Choice TDuplNameForm::choice() const {
  if (rbUseRecordId->isChecked()) return Choice::UseRecordId;
  if (rbChangeRecordId->isChecked()) return Choice::ChangeRecordId;
  return Choice::NewRecord;
}

std::optional<int> TDuplNameForm::highlightedRow() const {
  const QList<QTreeWidgetItem*> selected = lbDuplicates->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  // The position of the first selected item among the list's top-level rows.
  return lbDuplicates->indexOfTopLevelItem(selected.first());
}

}  // namespace intake
