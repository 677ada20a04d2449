/*
 * Drives the open-sessions dialog and the review dialog through their public slots and named child
 * widgets. Message boxes are answered from the fixture's queued answers and their texts are
 * recorded, so a delete can be confirmed or refused without a user. Each test checks the list
 * rows, the current row and what is left on disk.
 */
#include "maintenance/OpenSessionForm.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "ModalTesting.h"
#include "OpenSessionFixture.h"
#include "core/SsnHelpers.h"
#include "maintenance/ReviewOpenForm.h"

namespace maintenance::testing {
namespace {

using qex::testing::child;

class OpenSessionDialog : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    for (const char* name : {"075BCD15", "075BCD16", "075BCD17"}) {
      settings(QString::fromLatin1(name), "[Status]\r\nActive=0\r\n");
      // With a file in each folder, a delete must remove the folder's contents as well as the
      // folder itself.
      writeFile(folder(QString::fromLatin1(name)) + QStringLiteral("TEMPTEST.DBF"), "kept until chosen");
    }
  }
  static bool folderThere(const char* name) { return exists(folder(QString::fromLatin1(name))); }
  static QStringList ids(const TOpenSessionForm& form) {
    QStringList list;
    // Returns the form's rows in display order. Later tests use it to find a row by ID rather than
    // assume a folder order.
    for (const OpenSessionRow& row : form.rows()) list.append(row.id);
    return list;
  }
};

TEST_F(OpenSessionDialog, DeleteAfterYesRemovesOnlyTheChosenFolderAndSelectsTheNextRow) {
  TOpenSessionForm form(state);
  const QStringList before = ids(form);
  ASSERT_EQ(before.size(), 3);
  EXPECT_EQ(form.currentRow(), 0);
  form.setCurrentRow(1);
  boxes.answerNext(core::MessageAnswer::Yes);
  // The confirmation names the chosen row's ID formatted as an SSN. After Yes the row index stays
  // 1, which now holds the former third row.
  form.btnDeleteSessionClick();
  ASSERT_EQ(boxes.shownTexts().size(), 1);
  EXPECT_EQ(boxes.shownTexts().first(),
            QStringLiteral("Delete the Open Session for: ") + core::FormatSsn(before.at(1)) + QStringLiteral(" ?"));
  EXPECT_EQ(ids(form), (QStringList{before.at(0), before.at(2)}));
  EXPECT_EQ(form.currentRow(), 1);
  EXPECT_FALSE(exists(OpenSessionFolder(state, before.at(1))));
  EXPECT_TRUE(exists(OpenSessionFolder(state, before.at(0))));
  EXPECT_TRUE(exists(OpenSessionFolder(state, before.at(2))));
}

TEST_F(OpenSessionDialog, DeleteAnsweredNoKeepsEverything) {
  TOpenSessionForm form(state);
  boxes.answerNext(core::MessageAnswer::No);
  form.btnDeleteSessionClick();
  EXPECT_EQ(form.rows().size(), 3);
  for (const char* name : {"075BCD15", "075BCD16", "075BCD17"}) EXPECT_TRUE(folderThere(name)) << name;
}

TEST_F(OpenSessionDialog, DeletingTheLastRowSelectsTheNewLastAndTheEmptyListDisablesDelete) {
  TOpenSessionForm form(state);
  auto* deleteButton = child<QPushButton>(form, "btnDeleteSession");
  // Deleting the last row (index 2) moves the selection back to the new last row, index 1. Two
  // more deletes then empty the list.
  form.setCurrentRow(2);
  boxes.answerNext(core::MessageAnswer::Yes);
  form.btnDeleteSessionClick();
  EXPECT_EQ(form.currentRow(), 1);
  for (int i = 0; i < 2; ++i) {
    boxes.answerNext(core::MessageAnswer::Yes);
    form.btnDeleteSessionClick();
  }
  EXPECT_TRUE(form.rows().isEmpty());
  EXPECT_FALSE(deleteButton->isEnabled());
  // Both the row list and the tree widget end up empty.
  EXPECT_EQ(child<QTreeWidget>(form, "OvcVirtualListbox1")->topLevelItemCount(), 0);
}

TEST_F(OpenSessionDialog, FolderHoldingAFolderOfItsOwnIsNotRemovedAndStaysListed) {
  // A subfolder inside the session folder makes the delete fail. The folder and its row stay, and
  // a second message box follows the confirmation.
  QDir().mkpath(platform::hostPath(folder(QStringLiteral("075BCD15")) + QStringLiteral("INNER")));
  TOpenSessionForm form(state);
  const int row = static_cast<int>(ids(form).indexOf(QStringLiteral("123456789")));
  form.setCurrentRow(row);
  boxes.answerNext(core::MessageAnswer::Yes);
  form.btnDeleteSessionClick();
  EXPECT_EQ(form.rows().size(), 3);
  EXPECT_TRUE(folderThere("075BCD15"));
  EXPECT_EQ(boxes.shownTexts().size(), 2);
}

TEST_F(OpenSessionDialog, RowsAreShownInTheListColumns) {
  registration(QStringLiteral("075BCD15"), rivera());
  TOpenSessionForm form(state);
  auto* list = child<QTreeWidget>(form, "OvcVirtualListbox1");
  const int row = static_cast<int>(ids(form).indexOf(QStringLiteral("123456789")));
  QTreeWidgetItem* item = list->topLevelItem(row);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(0), QStringLiteral("Rivera, Ana M"));
  EXPECT_EQ(item->text(1), QStringLiteral("123-45-6789"));
  EXPECT_EQ(item->text(2), QStringLiteral("03/10/2026"));
  EXPECT_EQ(item->text(3), QStringLiteral("Inactive"));
}

TEST_F(OpenSessionDialog, ReviewDialogShowsTheFolderOnceShown) {
  registration(QStringLiteral("075BCD15"), rivera());
  TReviewOpenForm review(state, QStringLiteral("123456789"));
  // The text is filled in only when the dialog is shown, and then holds the review lines joined by
  // newlines.
  EXPECT_TRUE(review.reviewText().isEmpty());
  review.show();
  EXPECT_EQ(review.reviewText().split(QLatin1Char('\n')), ReviewOpenSession(state, QStringLiteral("123456789")));
  EXPECT_TRUE(review.reviewText().startsWith(QStringLiteral("Name: \t\tRivera, Ana M")));
}

TEST_F(OpenSessionDialog, WithoutCurrentTestingPeriodTheListIsRefused) {
  // With a current testing period number of 0, ShowOpenSessions refuses the list with a message.
  writeFile(state.WorkDir + QStringLiteral("STDID.ini"), "[Testing Periods]\r\nCurrent Number=0\r\n");
  ShowOpenSessions(state, nullptr);
  EXPECT_EQ(boxes.shownTexts(), QStringList{QStringLiteral("Open Sessions list requires the current testing period to be set.\r\n"
                                                           "Please set the current testing period.")});
}

}  // namespace
}  // namespace maintenance::testing
