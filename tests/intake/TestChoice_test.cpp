// The test-choice screen: the group's labels with the remembered row, the
// three ways to proceed, the refusal without a choice, the confirmation and
// its Cancel, and the close when the session stops.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

#include "core/SessionContext.h"
#include "democollege/DemoCollegeFixture.h"
#include "intake/ChooseTestForm.h"
#include "intake/LoginErrForm.h"
#include "intake/TestSelection.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace {

using intake::TChooseTestForm;

// The group has two rows, and tests pass and read back positions 0 and 1.
const QStringList kLabels = {QStringLiteral("Algebra Readiness - I have not taken algebra"),
                             QStringLiteral("Elementary Algebra - I have taken one year of algebra")};

// The press goes straight to the widget regardless of focus, and no release follows it.
void pressEnter(QWidget* widget) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// Runs action once the next modal loop is running.
void whenShown(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

// The message of the login error dialog that the action raises; the dialog
// is closed again.
QString loginErrorRaisedBy(const std::function<void()>& action) {
  QString message;
  // This is queued before action so it runs inside the error dialog's modal loop. The message is
  // read before accept closes the dialog. If no such dialog is active, the message stays empty.
  whenShown([&message] {
    auto* dialog = qobject_cast<intake::TLoginErrForm*>(QApplication::activeModalWidget());
    if (!dialog) return;
    message = dialog->message();
    dialog->accept();
  });
  action();
  return message;
}

class TestChoiceScreen : public ::testing::Test {
 protected:
  // Every form shares the fixture's state, so tests can set the button style or stop the session
  // before or during exec. list is repointed to the newest form's lbTests on each call.
  std::unique_ptr<TChooseTestForm> makeForm(int position, TChooseTestForm::Confirmation confirm = {}) {
    auto form = std::make_unique<TChooseTestForm>(kLabels, position, state, widgets::KeyGuard{}, std::move(confirm));
    list = form->findChild<QListWidget*>(QStringLiteral("lbTests"));
    return form;
  }

  core::SessionState state;
  QListWidget* list = nullptr;
};

TEST_F(TestChoiceScreen, ListsTheGroupWithTheRememberedRowSelected) {
  const auto form = makeForm(1);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), kLabels[0]);
  // The position passed to makeForm both makes row 1 current and selects it.
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_TRUE(list->item(1)->isSelected());
  auto* title = form->findChild<widgets::TitlePanel*>(QStringLiteral("TitlePanel"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->caption(), QStringLiteral("Test Selection"));
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblSelect"))->text(), QStringLiteral("Select a test: "));
}

TEST_F(TestChoiceScreen, EachButtonStyleOffersItsOwnWayToProceed) {
  const struct {
    bool noCptButtons;
    bool keyboardOnly;
    const char* shown;
  } cases[] = {{false, false, "btnProceed"}, {false, true, "btnProceed"}, {true, true, "PanelEnter"}, {true, false, "PanelProceed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    state.NoCptButtons = c.noCptButtons;
    state.KeyboardOnly = c.keyboardOnly;
    // A new form is built for each case because the flags are changed beforehand.
    const auto form = makeForm(0);
    for (const char* name : {"btnProceed", "PanelEnter", "PanelProceed"}) {
      auto* control = form->findChild<QWidget*>(QLatin1String(name));
      ASSERT_NE(control, nullptr) << name;
      EXPECT_EQ(control->isVisibleTo(form.get()), QLatin1String(name) == QLatin1String(c.shown)) << name;
    }
  }
}

TEST_F(TestChoiceScreen, ProceedWithAChoiceClosesWithThatRowAfterTheConfirmation) {
  QStringList asked;
  // The confirmation receives the chosen row's label, and returning true lets the form close.
  const auto form = makeForm(0, [&asked](const QString& label) {
    asked << label;
    return true;
  });
  whenShown([&] {
    list->setCurrentRow(1);
    form->findChild<widgets::ShapeButton*>(QStringLiteral("btnProceed"))->click();
  });
  EXPECT_EQ(form->exec(), QDialog::Accepted);
  EXPECT_EQ(form->chosenPosition(), 1);
  EXPECT_EQ(asked, QStringList({kLabels[1]}));
}

TEST_F(TestChoiceScreen, NoOnTheConfirmationReturnsToTheListWithTheRowStillSelected) {
  int asked = 0;
  // This answers No the first time and Yes after, so the first done(Accepted) is refused.
  const auto form = makeForm(0, [&asked](const QString&) { return ++asked > 1; });
  bool stayedOpen = false;
  int rowAfterNo = -1;
  whenShown([&] {
    form->done(QDialog::Accepted);
    stayedOpen = form->isVisible();
    // This records -1 if the No had cleared the selection.
    rowAfterNo = list->selectedItems().isEmpty() ? -1 : list->currentRow();
    form->done(QDialog::Accepted);
  });
  EXPECT_EQ(form->exec(), QDialog::Accepted);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(rowAfterNo, 0);
  EXPECT_EQ(asked, 2);
}

TEST_F(TestChoiceScreen, EnterWithoutASelectionIsRefusedWithTheLoginError) {
  state.NoCptButtons = true;
  state.KeyboardOnly = true;
  const auto form = makeForm(0);
  QString refusal;
  bool stayedOpen = false;
  whenShown([&] {
    // With no selection, Enter on the list raises the login error instead of closing.
    list->clearSelection();
    refusal = loginErrorRaisedBy([&] { pressEnter(list); });
    stayedOpen = form->isVisible();
    list->setCurrentRow(0);
    pressEnter(list);
  });
  EXPECT_EQ(form->exec(), QDialog::Accepted);
  EXPECT_EQ(refusal, QStringLiteral("You must select one of the test options."));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(form->chosenPosition(), 0);
}

TEST_F(TestChoiceScreen, AMousePressOnProceedClosesTheMousePanelStyle) {
  state.NoCptButtons = true;
  const auto form = makeForm(1);
  whenShown([&] {
    auto* panel = form->findChild<QWidget*>(QStringLiteral("PanelProceed"));
    // A press alone, with no release, is enough for the panel to close the screen.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), panel->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
  });
  EXPECT_EQ(form->exec(), QDialog::Accepted);
  EXPECT_EQ(form->chosenPosition(), 1);
}

TEST_F(TestChoiceScreen, AStoppedSessionClosesTheScreenWithoutAChoice) {
  int asked = 0;
  // This confirmation would always agree. The count shows it is never asked once the session has
  // stopped.
  const auto form = makeForm(1, [&asked](const QString&) { return ++asked > 0; });
  whenShown([&] {
    state.SessionGo = 0;
    form->done(QDialog::Accepted);
  });
  EXPECT_EQ(form->exec(), QDialog::Rejected);
  // A close without a choice leaves chosenPosition at -1.
  EXPECT_EQ(form->chosenPosition(), -1);
  EXPECT_EQ(asked, 0);
}

class TestSelectionEntry : public democollege::testing::DemoCollegeFixture {
 protected:
  // WorkDir points the station at a college's settings. The modal form is accepted as soon as it
  // runs, keeping the remembered row 1.
  std::optional<int> choose(const QString& workDir, QStringList& asked) {
    state.WorkDir = workDir;
    core::SessionContext session{state, {}};
    whenShown([] {
      auto* form = qobject_cast<TChooseTestForm*>(QApplication::activeModalWidget());
      if (form) form->done(QDialog::Accepted);
    });
    return intake::ShowTestSelection(session, kLabels, 1, [&asked](const QString& label) {
      asked << label;
      return true;
    });
  }

  core::SessionState state;
};

TEST_F(TestSelectionEntry, TheCollegeDecidesWhetherTheChoiceIsConfirmed) {
  QStringList asked;
  EXPECT_EQ(choose(QStringLiteral("C:\\QEX\\"), asked), 1);
  EXPECT_EQ(asked, QStringList({kLabels[1]}));

  QDir().mkpath(onC(QStringLiteral("NOASK")));
  QFile settings(onC(QStringLiteral("NOASK/ZOLT_TA.ini")));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  // Setting this option to 0 in the work directory's ZOLT_TA.ini turns the confirmation off, so
  // the same choice returns 1 with nothing asked.
  settings.write("[QEX Options]\r\nAsk Confirmation for test choice=0\r\n");
  settings.close();
  asked.clear();
  EXPECT_EQ(choose(QStringLiteral("C:\\NOASK\\"), asked), 1);
  EXPECT_TRUE(asked.isEmpty());
}

}  // namespace
