/*
 * Builds and runs the "Open Sessions" dialog, which lists the open-session folders and lets the
 * administrator review or delete one. The constructor reads the rows once into m_rows through
 * ListOpenSessionRows, and fillList mirrors them into the tree widget, so row N of the widget is
 * always m_rows[N]. Review and Delete both resolve the current widget row back to m_rows to get
 * the folder ID. Delete removes the row from m_rows only after the folder's files were deleted,
 * then rebuilds the widget and keeps the cursor near where it was. ShowOpenSessions refuses to
 * open the dialog until a current testing period is set.
 */
#include "maintenance/OpenSessionForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/FolderHelpers.h"
#include "core/MessageBoxes.h"
#include "core/SsnHelpers.h"
#include "core/StdIdSettings.h"
#include "maintenance/ReviewOpenForm.h"
#include "platform/FileError.h"
#include "widgets/ForegroundClaim.h"

namespace maintenance {
namespace {

constexpr int kFormWidth = 560;
constexpr int kFormHeight = 320;
// The columns start where the list's tab stops were: 250, 350 and 425 pixels.
constexpr int kNameWidth = 250;
constexpr int kIdWidth = 100;
constexpr int kDateWidth = 75;

}  // namespace

TOpenSessionForm::TOpenSessionForm(const core::SessionState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state) {
  setObjectName(QStringLiteral("OpenSessionForm"));
  setWindowTitle(QStringLiteral("Open Sessions"));
  setFixedSize(kFormWidth, kFormHeight);
  auto* layout = new QVBoxLayout(this);
  // The tree widget is used as a flat list: each top-level item is one folder row and nothing is
  // nested.
  OvcVirtualListbox1 = new QTreeWidget(this);
  OvcVirtualListbox1->setObjectName(QStringLiteral("OvcVirtualListbox1"));
  OvcVirtualListbox1->setRootIsDecorated(false);
  OvcVirtualListbox1->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("I.D."), QStringLiteral("Date"),
                                       QStringLiteral("Status")});
  OvcVirtualListbox1->header()->resizeSection(0, kNameWidth);
  OvcVirtualListbox1->header()->resizeSection(1, kIdWidth);
  // A wider font than the station's own still shows the whole date.
  const int dateWidth = OvcVirtualListbox1->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000"));
  // The date column is the wider of the fixed width and the measured sample date, so it never
  // shrinks below 75 pixels.
  OvcVirtualListbox1->header()->resizeSection(2, std::max(kDateWidth, dateWidth));
  layout->addWidget(OvcVirtualListbox1, 1);
  auto* buttons = new QHBoxLayout;
  btnReview = new QPushButton(QStringLiteral("&Review"), this);
  btnReview->setObjectName(QStringLiteral("btnReview"));
  btnDeleteSession = new QPushButton(QStringLiteral("&Delete"), this);
  btnDeleteSession->setObjectName(QStringLiteral("btnDeleteSession"));
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  buttons->addStretch();
  for (QPushButton* button : {btnReview, btnDeleteSession, btnClose}) buttons->addWidget(button);
  layout->addLayout(buttons);
  connect(btnReview, &QPushButton::clicked, this, &TOpenSessionForm::btnReviewClick);
  connect(btnDeleteSession, &QPushButton::clicked, this, &TOpenSessionForm::btnDeleteSessionClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(OvcVirtualListbox1, &QTreeWidget::itemDoubleClicked, this, &TOpenSessionForm::btnReviewClick);
  m_claim = new widgets::ForegroundClaim(this);
  m_rows = ListOpenSessionRows(m_state);
  // After this, the widget's top-level items match m_rows one for one; setCurrentRow(0) does
  // nothing when there are no rows.
  fillList();
  setCurrentRow(0);
}

void TOpenSessionForm::fillList() {
  OvcVirtualListbox1->clear();
  for (const OpenSessionRow& row : m_rows)
    new QTreeWidgetItem(OvcVirtualListbox1, row.text.split(QLatin1Char('\t')));
  // With no rows both actions are disabled, since neither has a folder to act on.
  btnDeleteSession->setEnabled(!m_rows.isEmpty());
  btnReview->setEnabled(!m_rows.isEmpty());
}

int TOpenSessionForm::currentRow() const {
  QTreeWidgetItem* item = OvcVirtualListbox1->currentItem();
  // Returns -1 when nothing is current, which both click handlers treat as nothing to do.
  return item ? OvcVirtualListbox1->indexOfTopLevelItem(item) : -1;
}

void TOpenSessionForm::setCurrentRow(int row) {
  // Out-of-range rows are ignored, including -1 when the list has just become empty.
  if (row >= 0 && row < m_rows.size()) OvcVirtualListbox1->setCurrentItem(OvcVirtualListbox1->topLevelItem(row));
}

void TOpenSessionForm::btnReviewClick() {
  const int row = currentRow();
  if (row < 0) return;
  // The review dialog is modal and gets the raw folder ID, not the formatted one.
  TReviewOpenForm review(m_state, m_rows.at(row).id, this);
  review.exec();
}

void TOpenSessionForm::btnDeleteSessionClick() {
  const int row = currentRow();
  if (row < 0) return;
  const QString id = m_rows.at(row).id;
  if (core::MessageBoxes::confirm(QStringLiteral("Delete the Open Session for: ") + core::FormatSsn(id) +
                                  QStringLiteral(" ?")) != core::MessageAnswer::Yes)
    return;
  // A blank ID has no folder to delete, so only its row is dropped.
  if (!id.trimmed().isEmpty()) {
    try {
      core::DeleteFolderFiles(OpenSessionFolder(m_state, id));
    } catch (const platform::FileError&) {
      // Only the folder's own files go; anything else in it stays, and so does the row.
      core::MessageBoxes::error(QStringLiteral("The Open Session for ") + core::FormatSsn(id) +
                                QStringLiteral(" holds more than its own files and was not removed entirely."));
      // Returning here keeps the row in m_rows and the list unchanged.
      return;
    }
  }
  m_rows.removeAt(row);
  fillList();
  // Keeps the cursor on the same position, or on the new last row: deleting row 2 of 3 leaves 2
  // rows, and min(2, 1) selects row 1.
  setCurrentRow(std::min(row, static_cast<int>(m_rows.size()) - 1));
}

void ShowOpenSessions(const core::SessionState& state, QWidget* parent) {
  // A stored period number of 0 means no current testing period is set.
  if (core::StdIdSettings::in(state.WorkDir).get(core::StdIdSettings::CurrentTestingPeriodNumber) == 0) {
    core::MessageBoxes::error(
        QStringLiteral("Open Sessions list requires the current testing period to be set.\r\n"
                       "Please set the current testing period."));
    return;
  }
  TOpenSessionForm form(state, parent);
  form.exec();
}

}  // namespace maintenance
