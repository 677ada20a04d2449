/*
 * Drives the restore dialog's grid through its radio buttons, check box, row selection, closing
 * and navigator methods. SetUp logs three examinees out of both ID and name order and puts Adams
 * in the lookup for period 2. This gives sorting, the found filter and the red marking of rows not
 * found something to show.
 */
#include "maintenance/RestoreForm.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTableWidget>

#include "ModalTesting.h"
#include "OpenSessionFixture.h"

namespace maintenance::testing {
namespace {

using qex::testing::child;

inline const QString kRegistrationLog = QStringLiteral("C:\\ZOLTCPT\\DATA\\ZOLTREGD.DBF");

class RestoreDialog : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    QDir().mkpath(QFileInfo(platform::hostPath(kRegistrationLog)).absolutePath());
    xbase::Table::open(host(kTemplates + QStringLiteral("ZOLTREGT.DBF")), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly})
        ->copyStructureTo(host(kRegistrationLog));
    for (const auto& [ssn, last] : {std::pair{"333445555", "Cole"}, std::pair{"111223333", "Baker"}, std::pair{"222334444", "Adams"}})
      append(kRegistrationLog, {{"SSN", std::string(ssn)}, {"LNAME", std::string(last)}, {"TP", 2.0}, {"REGDATE", day(2026, 3, 10)}});
    append(QStringLiteral("C:\\QEX\\ZOLTDATA\\STUDLOOK.DBF"), {{"SSN", std::string("222-33-4444")}, {"TP", 2.0}});
    ASSERT_TRUE(BuildRestoreTable(state).built);
  }
  // Reads one column's texts from top to bottom; every cell must have an item.
  static QStringList column(QTableWidget* grid, int c) {
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r) texts.append(grid->item(r, c)->text());
    return texts;
  }
  static void selectRow(QTableWidget* grid, int row) {
    grid->selectionModel()->select(grid->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
};

TEST_F(RestoreDialog, OrderAndFilterFollowTheButtonsAndNotFoundRowsAreRed) {
  TRestoreForm form(state);
  auto* grid = child<QTableWidget>(form, "wwDBGrid1");
  // At first the grid is in ID order and hides found rows, so Adams is left out.
  EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("Baker"), QStringLiteral("Cole")}));
  child<QRadioButton>(form, "rbName")->click();
  child<QCheckBox>(form, "chkShow")->click();
  EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("Adams"), QStringLiteral("Baker"), QStringLiteral("Cole")}));
  // Column 8 shows T only for Adams, the row the lookup holds, and only the rows not found are
  // drawn in red.
  EXPECT_EQ(column(grid, 8), (QStringList{QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("F")}));
  EXPECT_NE(grid->item(0, 0)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(grid->item(1, 0)->foreground().color(), QColor(Qt::red));
  child<QRadioButton>(form, "rbID")->click();
  EXPECT_EQ(column(grid, 0), (QStringList{QStringLiteral("111-22-3333"), QStringLiteral("222-33-4444"),
                                          QStringLiteral("333-44-5555")}));
}

TEST_F(RestoreDialog, SelectionCountEnablesRestoreAndClosingMarksTheChosenRows) {
  TRestoreForm form(state);
  auto* grid = child<QTableWidget>(form, "wwDBGrid1");
  auto* restore = child<QPushButton>(form, "btnRestore");
  auto* status = child<QLabel>(form, "StatusBar1");
  EXPECT_EQ(status->text(), QStringLiteral("Records Selected: 0"));
  EXPECT_FALSE(restore->isEnabled());
  selectRow(grid, 0);
  // Selecting whole rows updates the status count and enables Restore once at least one row is
  // chosen.
  selectRow(grid, 1);
  EXPECT_EQ(status->text(), QStringLiteral("Records Selected: 2"));
  EXPECT_TRUE(restore->isEnabled());
  // Even reject marks the selected rows in the scratch table; posting them is a separate step.
  form.reject();
  QStringList marked;
  for (const RestoreRow& row : RestoreRows(state, RestoreOrder::ById, true))
    if (row.restore) marked.append(row.lastName);
  EXPECT_EQ(marked, (QStringList{QStringLiteral("Baker"), QStringLiteral("Cole")}));
}

TEST_F(RestoreDialog, CancelAfterChoosingRowsPostsNothing) {
  // This station holds no registration record of its own: a re-posting would leave one.
  ASSERT_FALSE(exists(kStation + QStringLiteral("ZOLTREGL.DBF")));
  const auto lookupBefore = records(QStringLiteral("C:\\QEX\\ZOLTDATA\\STUDLOOK.DBF"));
  // onModal runs the lambda on the dialog when ShowRestoreFromBackup opens it. Cancel after
  // selecting a row must leave the station's registration table absent and the lookup records
  // unchanged.
  qex::testing::onModal<TRestoreForm>([](TRestoreForm& form) {
    selectRow(form.findChild<QTableWidget*>(QStringLiteral("wwDBGrid1")), 0);
    form.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
  });
  ShowRestoreFromBackup(session, nullptr);
  EXPECT_FALSE(exists(kStation + QStringLiteral("ZOLTREGL.DBF")));
  EXPECT_EQ(records(QStringLiteral("C:\\QEX\\ZOLTDATA\\STUDLOOK.DBF")), lookupBefore);
}

TEST_F(RestoreDialog, NavigatorMovesAndReturnsToTheBookmark) {
  TRestoreForm form(state);
  child<QCheckBox>(form, "chkShow")->click();
  auto* grid = child<QTableWidget>(form, "wwDBGrid1");
  // moveToEnd goes to the last of three rows. moveBy(-10) stops at row 0 rather than leaving the
  // grid, and goToBookmark returns to the row saved by setBookmark.
  form.moveToEnd(true);
  EXPECT_EQ(grid->currentRow(), 2);
  form.setBookmark();
  form.moveBy(-10);
  EXPECT_EQ(grid->currentRow(), 0);
  form.moveBy(1);
  EXPECT_EQ(grid->currentRow(), 1);
  form.goToBookmark();
  EXPECT_EQ(grid->currentRow(), 2);
}

}  // namespace
}  // namespace maintenance::testing
