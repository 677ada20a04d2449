/*
 * Shows the restore dialog over the scratch table built by BuildRestoreTable. reorder reloads
 * m_rows through RestoreRows whenever the ID or name order or the show-all box changes, and
 * redraws the grid so that grid row N is m_rows[N]. The navigator buttons only move the current
 * cell, leaving the selection alone, because the selected rows are what gets restored. On closing,
 * done() writes the selected rows' record numbers into the scratch table, and
 * ShowRestoreFromBackup re-posts the marked examinees only if the dialog was accepted.
 */
#include "maintenance/RestoreForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <iterator>

#include "core/MessageBoxes.h"

namespace maintenance {
namespace {

struct Column {
  const char* title;
  int characters;
};
// Widths are in digit widths of the grid font; two extra characters of padding are added for each
// column.
constexpr Column kColumns[] = {{"ID", 11},         {"Last Name", 15}, {"First Name", 13}, {"MI", 2},    {"Birth Date", 10},
                               {"Reg Date", 10},   {"TP From", 6},    {"TP To", 5},       {"Found", 5}, {"Test Codes", 12}};
// The step in rows for the "<<" and ">>" buttons.
constexpr int kJump = 10;
const QColor kNotFoundColour(Qt::red);

// Invalid dates, such as those read from blank date fields, show as empty cells.
QString dateText(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

QStringList cells(const RestoreRow& row) {
  return {row.id,
          row.lastName,
          row.firstName,
          row.middleInitial,
          dateText(row.birthDate),
          dateText(row.registered),
          QString::number(row.periodFrom),
          QString::number(row.periodTo),
          row.found ? QStringLiteral("T") : QStringLiteral("F"),
          row.tests};
}

}  // namespace

TRestoreForm::TRestoreForm(const core::SessionState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state) {
  setObjectName(QStringLiteral("RestoreForm"));
  setWindowTitle(QStringLiteral("Restore Form Local Backup"));
  auto* layout = new QVBoxLayout(this);

  wwDBGrid1 = new QTableWidget(this);
  wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
  wwDBGrid1->setColumnCount(static_cast<int>(std::size(kColumns)));
  wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  wwDBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  wwDBGrid1->verticalHeader()->hide();
  const int charWidth = wwDBGrid1->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  int width = 0;
  for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c) {
    wwDBGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(kColumns[c].title)));
    // For example, the ID column gets (11 + 2) × the width of a zero.
    const int columnWidth = (kColumns[c].characters + 2) * charWidth;
    wwDBGrid1->setColumnWidth(c, columnWidth);
    width += columnWidth;
  }
  // The 24 extra pixels are added to the sum of the column widths.
  wwDBGrid1->setMinimumWidth(width + 24);
  layout->addWidget(wwDBGrid1, 1);

  auto* navigator = new QHBoxLayout;
  const std::pair<const char*, std::function<void()>> moves[] = {
      {"|<", [this] { moveToEnd(false); }}, {"<<", [this] { moveBy(-kJump); }}, {"<", [this] { moveBy(-1); }},
      {">", [this] { moveBy(1); }},         {">>", [this] { moveBy(kJump); }},  {">|", [this] { moveToEnd(true); }},
      {"Mark", [this] { setBookmark(); }},  {"Go to Mark", [this] { goToBookmark(); }}};
  auto* navigatorBox = new QWidget(this);
  navigatorBox->setObjectName(QStringLiteral("wwDBNavigator1"));
  navigatorBox->setLayout(navigator);
  navigator->setContentsMargins(0, 0, 0, 0);
  for (const auto& [caption, move] : moves) {
    auto* button = new QToolButton(navigatorBox);
    button->setText(QString::fromLatin1(caption));
    connect(button, &QToolButton::clicked, this, move);
    navigator->addWidget(button);
  }
  navigator->addStretch();

  auto* order = new QGroupBox(QStringLiteral("Order: "), this);
  auto* orderLayout = new QHBoxLayout(order);
  rbID = new QRadioButton(QStringLiteral("&ID"), order);
  rbID->setObjectName(QStringLiteral("rbID"));
  // ID order and hiding found examinees are the defaults, so the first list shows only the
  // examinees the lookup does not know, sorted by ID.
  rbID->setChecked(true);
  rbName = new QRadioButton(QStringLiteral("&Name"), order);
  rbName->setObjectName(QStringLiteral("rbName"));
  chkShow = new QCheckBox(QStringLiteral("&Show All Records"), order);
  chkShow->setObjectName(QStringLiteral("chkShow"));
  for (QWidget* w : {static_cast<QWidget*>(rbID), static_cast<QWidget*>(rbName), static_cast<QWidget*>(chkShow)})
    orderLayout->addWidget(w);
  connect(rbID, &QRadioButton::clicked, this, &TRestoreForm::reorder);
  connect(rbName, &QRadioButton::clicked, this, &TRestoreForm::reorder);
  connect(chkShow, &QCheckBox::clicked, this, &TRestoreForm::reorder);

  btnRestore = new QPushButton(QStringLiteral("&Restore"), this);
  btnRestore->setObjectName(QStringLiteral("btnRestore"));
  btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  connect(btnRestore, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(navigatorBox);
  row->addWidget(order);
  row->addWidget(btnRestore);
  row->addWidget(btnCancel);
  layout->addLayout(row);

  StatusBar1 = new QLabel(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(StatusBar1);

  connect(wwDBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TRestoreForm::selectionChanged);
  reorder();
}

void TRestoreForm::reorder() {
  m_rows = RestoreRows(m_state, rbID->isChecked() ? RestoreOrder::ById : RestoreOrder::ByName, chkShow->isChecked());
  // Record numbers in m_rows change meaning only with a new scratch table, so a bookmark stays
  // valid across reorders.
  wwDBGrid1->clearContents();
  wwDBGrid1->setRowCount(static_cast<int>(m_rows.size()));
  for (int r = 0; r < m_rows.size(); ++r) {
    const QStringList texts = cells(m_rows.at(r));
    for (int c = 0; c < texts.size(); ++c) {
      auto* item = new QTableWidgetItem(texts.at(c));
      // Examinees the student lookup does not know are shown in red in every cell.
      if (!m_rows.at(r).found) item->setForeground(kNotFoundColour);
      wwDBGrid1->setItem(r, c, item);
    }
  }
  // NoUpdate makes the first row current without selecting it.
  if (!m_rows.isEmpty()) wwDBGrid1->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
  // Called directly so that the count and the Restore button reflect the rebuilt grid.
  selectionChanged();
}

// Counts only rows that are wholly selected, which SelectRows selection behaviour gives for every
// selection.
int TRestoreForm::selectedCount() const { return static_cast<int>(wwDBGrid1->selectionModel()->selectedRows().size()); }

void TRestoreForm::selectionChanged() {
  const int count = selectedCount();
  StatusBar1->setText(QStringLiteral("Records Selected: %1").arg(count));
  btnRestore->setEnabled(count > 0);
}

void TRestoreForm::moveBy(int rows) {
  if (m_rows.isEmpty()) return;
  // With no current row (-1), a move of +10 lands on row 9, or on the last row if there are fewer.
  const int row = std::clamp(wwDBGrid1->currentRow() + rows, 0, static_cast<int>(m_rows.size()) - 1);
  // NoUpdate moves the cursor without changing which rows are selected.
  wwDBGrid1->setCurrentCell(row, 0, QItemSelectionModel::NoUpdate);
}

void TRestoreForm::moveToEnd(bool last) {
  if (!m_rows.isEmpty()) wwDBGrid1->setCurrentCell(last ? static_cast<int>(m_rows.size()) - 1 : 0, 0, QItemSelectionModel::NoUpdate);
}

void TRestoreForm::setBookmark() {
  const int row = wwDBGrid1->currentRow();
  // Keeps the scratch record number, not the grid row, so the mark survives a change of order.
  if (row >= 0 && row < m_rows.size()) m_bookmark = m_rows.at(row).record;
}

void TRestoreForm::goToBookmark() {
  for (int r = 0; r < m_rows.size(); ++r)
    if (m_rows.at(r).record == m_bookmark) wwDBGrid1->setCurrentCell(r, 0, QItemSelectionModel::NoUpdate);
}

// Runs for both Restore and Cancel, since both end in done().
void TRestoreForm::done(int result) {
  QList<std::uint32_t> chosen;
  // Each selected grid row maps to m_rows at the same index and so to its scratch record.
  for (const QModelIndex& index : wwDBGrid1->selectionModel()->selectedRows()) chosen.append(m_rows.at(index.row()).record);
  MarkForRestore(m_state, chosen);
  // Clearing the selection here stops the selection change from firing again while the dialog
  // closes.
  wwDBGrid1->clearSelection();
  QDialog::done(result);
}

void ShowRestoreFromBackup(core::SessionContext& session, QWidget* parent) {
  const RestoreTableResult table = BuildRestoreTable(session.state);
  // With no log, or a damaged one, only the reason is shown and no dialog opens.
  if (!table.built) {
    core::MessageBoxes::information(table.message);
    return;
  }
  // A built table may still carry a note on damaged records; it is shown as a warning before the
  // list.
  if (!table.message.isEmpty()) core::MessageBoxes::warning(table.message);
  TRestoreForm form(session.state, parent);
  if (form.exec() == QDialog::Accepted) RepostMarkedExaminees(session);
}

}  // namespace maintenance
