/*
 * Lists the preview tests by their row text and closes with accept only when the selected row has
 * a file name; the caller then reads chosenFile. Preview stays disabled until a row is selected, a
 * double-click selects a row and previews it, and Done rejects.
 */
#include "intake/SelectTestForm.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace intake {

TSelectTestForm::TSelectTestForm(const QList<PreviewTest>& tests, QWidget* parent)
    : QDialog(parent),
      m_tests(tests),
      lbTests(new QListWidget(this)),
      btnPreview(new QPushButton(QStringLiteral("&Preview Selected Test"), this)),
      btnDone(new QPushButton(QStringLiteral("&Done"), this)) {
  setObjectName(QStringLiteral("SelectTestForm"));
  setWindowTitle(QStringLiteral("Preview Test"));
  lbTests->setObjectName(QStringLiteral("lbTests"));
  btnPreview->setObjectName(QStringLiteral("btnPreview"));
  btnDone->setObjectName(QStringLiteral("btnDone"));
  for (const PreviewTest& test : m_tests) lbTests->addItem(test.rowText);
  // Widens the list to its widest row plus 40 pixels, so row texts are not cut off.
  lbTests->setMinimumWidth(lbTests->sizeHintForColumn(0) + 40);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnPreview);
  buttons->addWidget(btnDone);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbTests);
  layout->addLayout(buttons);

  btnPreview->setEnabled(false);
  connect(lbTests, &QListWidget::itemSelectionChanged, this, &TSelectTestForm::lbTestsSelectionChanged);
  connect(lbTests, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The row is made current first, so the preview finds it as the selection.
    lbTests->setCurrentItem(item);
    btnPreviewClick();
  });
  connect(btnPreview, &QPushButton::clicked, this, &TSelectTestForm::btnPreviewClick);
  connect(btnDone, &QPushButton::clicked, this, &QDialog::reject);
}

QString TSelectTestForm::chosenFile() const {
  const QList<QListWidgetItem*> selected = lbTests->selectedItems();
  if (selected.isEmpty()) return {};
  // Rows were added in the order of m_tests, so the row index maps back to the test; value() gives
  // an empty entry, and so an empty name, for an index out of range.
  return m_tests.value(lbTests->row(selected.first())).fileName;
}

void TSelectTestForm::lbTestsSelectionChanged() { btnPreview->setEnabled(!lbTests->selectedItems().isEmpty()); }

void TSelectTestForm::btnPreviewClick() {
  // An empty file name keeps the dialog open, even when a row is selected.
  if (!chosenFile().isEmpty()) accept();
}

}  // namespace intake
