/*
 * These tests drive the sample screens with scripts parsed inline, covering typing, choosing,
 * ticking, clicking, message boxes, keys, menus, timeouts and the test clock. Each test builds its
 * windows and starts a robot through the fixture. The robot then works from whichever event loop
 * runs next: a dialog's exec() or runUntilDone() itself. Afterwards the test checks widget state,
 * the robot's outcome and the log lines the fixture captured. The fixture also puts the station's
 * own screen interaction in force, so MessageBoxes calls open real boxes that the robot can find
 * and answer.
 */
#include "robot/Robot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QMessageBox>
#include <QVBoxLayout>

#include "SampleScreens.h"
#include "platform/Timer.h"
#include "widgets/ExamineeScreen.h"
#include "widgets/MaskedEdit.h"
#include "core/MessageBoxes.h"
#include "station/ScreenInteraction.h"

namespace robot {
namespace {

using testing::KeyRecorder;
using testing::TSampleForm;
using testing::TSampleMainForm;
using core::MessageAnswer;
using core::MessageBoxes;

class RobotTest : public ::testing::Test {
 protected:
  // A parse error is reported with EXPECT rather than ASSERT because the helper returns a value.
  // Polling every 5 ms with a 5 s default timeout keeps passing tests quick, and scripts can still
  // shorten the timeout with a timeout line. The clock is only needed by steps such as advance.
  std::unique_ptr<Robot> start(const QString& text, platform::TestClock* clock = nullptr) {
    const ParsedScript parsed = parseScript(text);
    EXPECT_FALSE(parsed.error) << qPrintable(parsed.error ? parsed.error->toString() : QString());
    Robot::Options options;
    // Every robot log line lands in m_log, and log() joins those lines with newlines for substring
    // checks.
    options.log = [this](const QString& line) { m_log << line; };
    options.pollIntervalMs = 5;
    options.timeoutMs = 5000;
    options.clock = clock;
    auto robot = std::make_unique<Robot>(parsed.script, options);
    robot->start();
    return robot;
  }

  QString log() const { return m_log.join('\n'); }

 private:
  QStringList m_log;
  // The station's own message boxes, which the robot finds on the screen.
  station::ScreenInteraction m_screens;
  // Declared after m_screens, so it is built after it and destroyed before it; the interaction
  // never outlives the screens it refers to.
  core::ScopedInteraction m_interaction{m_screens};
};

// form.exec() blocks in its own loop while the robot fills in the form and clicks OK. That is why
// the form's state and the robot's outcome are checked only after exec() returns.
TEST_F(RobotTest, TypesChoosesTicksAndClicksThroughAModalDialog) {
  TSampleForm form;
  QStringList activated;
  QObject::connect(form.cbProfiles, &QComboBox::textActivated, [&](const QString& text) { activated << text; });
  auto robot = start(R"(
wait TSampleForm
type edUserName "QX"
type edPassword "secret"
choose cbProfiles "twotests.cpr"
check CheckBox1 off
choose lbTests "Algebra"
click btnOK
)");
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_FALSE(robot->runUntilDone().failed) << qPrintable(robot->outcome().failure);

  EXPECT_EQ(form.edUserName->text(), "QX");
  EXPECT_EQ(form.edPassword->text(), "secret");
  // The script asked for "twotests.cpr" but the list holds "TWOTESTS.CPR", so the choice matched
  // regardless of case and the combo box shows the item as listed.
  EXPECT_EQ(form.cbProfiles->currentText(), "TWOTESTS.CPR");
  // A choice is a user's: handlers of the list's activation run.
  EXPECT_EQ(activated, QStringList{"TWOTESTS.CPR"});
  EXPECT_FALSE(form.CheckBox1->isChecked());
  ASSERT_TRUE(form.lbTests->currentItem());
  EXPECT_EQ(form.lbTests->currentItem()->text(), "Algebra");
  // Every step is logged, the password only as stars.
  EXPECT_TRUE(log().contains("robot: line 3: type edUserName \"QX\"")) << qPrintable(log());
  // edPassword uses password echo, so the typed text appears only as stars in the log.
  EXPECT_TRUE(log().contains("robot: line 4: type edPassword \"******\"")) << qPrintable(log());
  EXPECT_FALSE(log().contains("secret"));
  EXPECT_TRUE(log().contains("robot: script finished"));
}

// clear then type replaces the old text. check on an already ticked box has nothing to change, so
// it succeeds without a click.
TEST_F(RobotTest, CancelRejectsAndTypingAfterClearReplacesTheText) {
  TSampleForm form;
  form.edUserName->setText("OLD");
  auto robot = start(R"(
wait SampleForm
clear edUserName
type edUserName "NEW"
check CheckBox1 on   # already ticked: nothing to do
click btnCancel
)");
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  EXPECT_FALSE(robot->runUntilDone().failed) << qPrintable(robot->outcome().failure);
  EXPECT_EQ(form.edUserName->text(), "NEW");
  EXPECT_TRUE(form.CheckBox1->isChecked());
}

TEST_F(RobotTest, DrivesAModalDialogOpenedInsideAClickHandler) {
  TSampleForm form;
  int innerResult = -1;
  QString innerName;
  // The inner form has the outer one as parent and a different object name, so "wait InnerForm"
  // and "wait SampleForm" can tell them apart.
  form.onMore = [&] {
    TSampleForm inner(&form);
    inner.setObjectName("InnerForm");
    innerResult = inner.exec();
    innerName = inner.edUserName->text();
  };
  // The click on btnMore does not return until the inner exec() ends, so the inner steps run
  // inside that nested loop. "wait SampleForm" then resumes on the outer dialog.
  auto robot = start(R"(
wait SampleForm
click btnMore        # blocks in the inner dialog's exec()
wait InnerForm
type edUserName "inner"
click btnOK
wait SampleForm
type edUserName "outer"
click btnOK
)");
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_FALSE(robot->runUntilDone().failed) << qPrintable(robot->outcome().failure);
  EXPECT_EQ(innerResult, QDialog::Accepted);
  EXPECT_EQ(innerName, "inner");
  EXPECT_EQ(form.edUserName->text(), "outer");
}

TEST_F(RobotTest, AnswersTheStationsModalMessageBoxes) {
  TSampleForm form;
  std::vector<MessageAnswer> answers;
  form.onMore = [] { MessageBoxes::information("The Current Testing Period is not set."); };
  // Four OK clicks open four confirmations, and only the fourth accepts the form, so exec()
  // returns Accepted only after every box has been answered.
  form.onOK = [&] {
    answers.push_back(MessageBoxes::confirm("Do you want to erase all QEX files\r\nfrom this workstation?"));
    if (answers.size() == 4) form.accept();
  };
  // expect-message matches a part of the box's text, as "erase" shows. Without an answer it takes
  // the default button, here Yes. A bare answer line needs no text.
  auto robot = start(R"(
click btnMore
expect-message "The Current Testing Period is not set."
click btnOK
expect-message "all QEX files\r\nfrom this" No
click btnOK
expect-message "erase"       # the default button: Yes
click btnOK
answer No
click btnOK
answer Yes
)");
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_FALSE(robot->runUntilDone().failed) << qPrintable(robot->outcome().failure);
  EXPECT_EQ(answers, (std::vector{MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Yes}));
  EXPECT_TRUE(log().contains("robot: message box \"The Current Testing Period is not set.\"")) << qPrintable(log());
}

// The dialog is accepted before the confirmation opens, so the answer must find a box that appears
// after the dialog's loop has begun to end.
TEST_F(RobotTest, AnAnswerAfterTheDialogClosedStillFindsTheNextBox) {
  TSampleForm form;
  std::vector<MessageAnswer> answers;
  form.onOK = [&] {
    form.accept();
    answers.push_back(MessageBoxes::confirm("Proceed?", core::MessageButtons::YesNoCancel));
  };
  auto robot = start("click btnOK\nanswer Cancel\n");
  form.exec();
  EXPECT_FALSE(robot->runUntilDone().failed) << qPrintable(robot->outcome().failure);
  EXPECT_EQ(answers, std::vector{MessageAnswer::Cancel});
}

// Swallows the mouse presses that reach a message box's buttons, as a click
// lost on its way would.
class LosesInputOnBoxes : public QObject {
 public:
  explicit LosesInputOnBoxes(bool keysToo) : m_keysToo(keysToo) {}

 protected:
  // Installed on the application, this filter eats mouse presses and releases, and key events too
  // when m_keysToo is set. It only eats them when the target widget's window is a QMessageBox;
  // everything else passes through.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease;
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (!mouse && !(key && m_keysToo)) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget && qobject_cast<QMessageBox*>(widget->window());
  }

 private:
  bool m_keysToo;
};

// When only mouse input is lost, the robot logs that the click left the box up and gives the
// answer another way. When keys are lost too, it logs that Space failed and presses the button
// through the button itself. In both cases the box must still answer No.
TEST_F(RobotTest, AnAnswerThatLeavesTheBoxUpIsSaidAndGivenAnotherWay) {
  struct Case {
    bool keysLost;
    const char* said;
  };
  for (const Case& c : {Case{false, "robot: the click on \"No\" left the box up (box enabled: yes"},
                        Case{true, "robot: Space left the box up too; pressing \"No\" through the button itself"}}) {
    SCOPED_TRACE(c.said);
    TSampleForm form;
    MessageAnswer answer = MessageAnswer::Cancel;
    form.onOK = [&] {
      answer = MessageBoxes::confirm("Is this correct?");
      form.accept();
    };
    LosesInputOnBoxes losing(c.keysLost);
    // The filter is a loop-local object, so it is removed right after exec(), before it is
    // destroyed at the end of the iteration.
    qApp->installEventFilter(&losing);
    auto robot = start("click btnOK\nexpect-message \"Is this correct?\" No\n");
    form.exec();
    qApp->removeEventFilter(&losing);
    EXPECT_FALSE(robot->runUntilDone().failed) << qPrintable(robot->outcome().failure);
    EXPECT_EQ(answer, MessageAnswer::No);
    EXPECT_TRUE(log().contains(c.said)) << qPrintable(log());
  }
}

// A failing robot closes the box and the dialog itself, which is why exec() returns Rejected
// instead of hanging. The report names the step, the text the box actually shows, the current
// window and the last box seen.
TEST_F(RobotTest, AMessageWithOtherTextFailsAndShowsTheBox) {
  TSampleForm form;
  form.onOK = [] { MessageBoxes::confirm("Proceed?"); };
  auto robot = start("click btnOK\nexpect-message \"Invalid Login.  Try again.\"\n");
  // The failed robot closes the box and the dialog, so exec() returns.
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  const RobotOutcome& outcome = robot->runUntilDone();
  ASSERT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.line, 2);
  EXPECT_TRUE(outcome.failure.contains("FAILED at line 2: expect-message \"Invalid Login.  Try again.\""));
  EXPECT_TRUE(outcome.failure.contains("the message box says \"Proceed?\"")) << qPrintable(outcome.failure);
  EXPECT_TRUE(outcome.failure.contains("current window: QMessageBox MessageBox caption \"QEX: ZOLT Test Administrator\""))
      << qPrintable(outcome.failure);
  EXPECT_TRUE(outcome.failure.contains("last message box: \"Proceed?\"")) << qPrintable(outcome.failure);
  EXPECT_TRUE(log().contains("robot: FAILED at line 2"));
}

// Saved. is an information box, and the failure says that Yes is not among its buttons.
TEST_F(RobotTest, AnAnswerTheBoxDoesNotOfferFails) {
  TSampleForm form;
  form.onOK = [] { MessageBoxes::information("Saved."); };
  auto robot = start("click btnOK\nanswer Yes\n");
  form.exec();
  const RobotOutcome& outcome = robot->runUntilDone();
  ASSERT_TRUE(outcome.failed);
  EXPECT_TRUE(outcome.failure.contains("the message box \"Saved.\" offers no Yes")) << qPrintable(outcome.failure);
}

// After a timeout, the report lists the window in front and its controls by class, name and text,
// marking focus and modality. The password again shows only stars.
TEST_F(RobotTest, AFailedWaitReportsWhatItSees) {
  TSampleForm form;
  auto robot = start(R"(
type edPassword "secret"
timeout 0.2
wait TNameForm
)");
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  const RobotOutcome& outcome = robot->runUntilDone();
  ASSERT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.line, 4);
  const QString& seen = outcome.failure;
  EXPECT_TRUE(seen.contains("timed out after 0.2 s waiting for window TNameForm in front")) << qPrintable(seen);
  EXPECT_TRUE(seen.contains("current window: robot::testing::TSampleForm SampleForm caption \"Login\" (modal)"))
      << qPrintable(seen);
  EXPECT_TRUE(seen.contains("QPushButton btnOK \"&OK\"")) << qPrintable(seen);
  EXPECT_TRUE(seen.contains("QComboBox cbProfiles \"ONETEST.CPR\"")) << qPrintable(seen);
  EXPECT_TRUE(seen.contains("QCheckBox CheckBox1 \"&Stop Between Examinees\"")) << qPrintable(seen);
  EXPECT_TRUE(seen.contains("QLineEdit edPassword \"******\" (focused)")) << qPrintable(seen);
  EXPECT_FALSE(seen.contains("secret"));
  EXPECT_TRUE(seen.contains("last message box: none")) << qPrintable(seen);
}

// btnOK starts disabled, so "click btnOK" waits until More enables it. The label's rich text still
// satisfies expect-text "Please wait...", because the step matches a part of what the label shows.
TEST_F(RobotTest, WaitsForAControlToBeEnabledAndForItsText) {
  TSampleForm form;
  form.btnOK->setEnabled(false);
  form.onMore = [&] {
    form.btnOK->setEnabled(true);
    form.lblStatus->setText("<b>Processing Information.  Please wait...</b>");
  };
  auto robot = start(R"(
timeout 0.2
expect-text lblStatus "Ready"
click btnMore
expect-text lblStatus "Please wait..."
click btnOK
)");
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_FALSE(robot->runUntilDone().failed) << qPrintable(robot->outcome().failure);
}

TEST_F(RobotTest, TimeoutsNameWhatWasAwaited) {
  const struct {
    const char* step;
    const char* awaited;
  } cases[] = {
      {"expect-text lblStatus \"Done\"", "lblStatus to show \"Done\" (it shows \"Ready\")"},
      {"click btnNothing", "btnNothing in the window in front"},
      {"click btnOK", "control btnOK to be visible and enabled"},
      {"choose cbProfiles \"THREE.CPR\"",
       "item \"THREE.CPR\" in cbProfiles (its items: \"ONETEST.CPR\", \"TWOTESTS.CPR\", \"WRITING.CPR\")"},
      {"choose lbTests \"Writing\"", "item \"Writing\" in lbTests"},
      {"answer OK", "a message box"},
  };
  for (const auto& c : cases) {
    TSampleForm form;
    form.btnOK->setEnabled(false);
    form.show();
    auto robot = start(QStringLiteral("timeout 0.1\n%1\n").arg(QString::fromUtf8(c.step)));
    const RobotOutcome& outcome = robot->runUntilDone();
    ASSERT_TRUE(outcome.failed) << c.step;
    EXPECT_EQ(outcome.line, 2);
    EXPECT_TRUE(outcome.failure.contains("waiting for " + QString::fromUtf8(c.awaited)))
        << c.step << "\n" << qPrintable(outcome.failure);
  }
}

// These steps fail on the kind of control rather than by timing out. advance fails because start()
// was called without a clock.
TEST_F(RobotTest, StepsThatCannotApplyToTheControlFail) {
  const struct {
    const char* step;
    const char* reason;
  } cases[] = {
      {"check btnOK on", "btnOK cannot be ticked"},
      {"choose edUserName \"x\"", "edUserName is a QLineEdit, not a combo box or list"},
      {"clear btnOK", "btnOK is a QPushButton, which has no text to clear"},
      {"menu btnOK", "btnOK is a QPushButton, not a menu action"},
      {"advance 10", "advance needs a test clock"},
  };
  for (const auto& c : cases) {
    TSampleForm form;
    form.show();
    auto robot = start(QString::fromUtf8(c.step));
    const RobotOutcome& outcome = robot->runUntilDone();
    ASSERT_TRUE(outcome.failed) << c.step;
    EXPECT_TRUE(outcome.failure.contains(QString::fromUtf8(c.reason))) << qPrintable(outcome.failure);
  }
}

TEST_F(RobotTest, KeysWithModifiersReachTheControl) {
  QDialog dialog;
  dialog.setObjectName("KeyForm");
  auto* probe = new KeyRecorder(&dialog);
  probe->setObjectName("edProbe");
  (new QVBoxLayout(&dialog))->addWidget(probe);
  dialog.show();
  // A key line without a control goes to the focused control, which is edProbe here, so Return is
  // the last chord recorded.
  auto robot = start(R"(
key edProbe Ctrl+Shift+1
key edProbe Alt+F4
type edProbe "ab"
key Return              # to the focused control
)");
  EXPECT_FALSE(robot->runUntilDone().failed) << qPrintable(robot->outcome().failure);
  const std::vector<KeyChord>& pressed = probe->pressed;
  const auto has = [&](KeyChord chord) { return std::find(pressed.begin(), pressed.end(), chord) != pressed.end(); };
  EXPECT_TRUE(has({Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier}));
  EXPECT_TRUE(has({Qt::Key_F4, Qt::AltModifier}));
  ASSERT_FALSE(pressed.empty());
  EXPECT_EQ(pressed.back(), (KeyChord{Qt::Key_Return, {}}));
  EXPECT_EQ(probe->text(), "ab");
}

// Records the mouse events a label receives.
class MouseRecorder : public QLabel {
 public:
  using QLabel::QLabel;
  std::vector<QEvent::Type> events;

 protected:
  void mousePressEvent(QMouseEvent*) override { events.push_back(QEvent::MouseButtonPress); }
  void mouseReleaseEvent(QMouseEvent*) override { events.push_back(QEvent::MouseButtonRelease); }
  void mouseDoubleClickEvent(QMouseEvent*) override { events.push_back(QEvent::MouseButtonDblClick); }
};

// A real double click reaches the widget as press, release, double-click, release, and the robot
// must produce that same order.
TEST_F(RobotTest, ADoubleClickArrivesAsARealMouseSendsIt) {
  QDialog dialog;
  auto* cell = new MouseRecorder(QStringLiteral("7."), &dialog);
  cell->setObjectName("lblItem7");
  (new QVBoxLayout(&dialog))->addWidget(cell);
  dialog.show();
  auto robot = start("double-click lblItem7\n");
  EXPECT_FALSE(robot->runUntilDone().failed) << qPrintable(robot->outcome().failure);
  EXPECT_EQ(cell->events, (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                     QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}));
}

// Only the user's characters are typed; the mask supplies the dashes and slashes. value() returns
// the SSN without its separators.
TEST_F(RobotTest, TypesIntoPictureMasksAsAUserWould) {
  QDialog dialog;
  auto* ssn = new widgets::MaskedEdit(&dialog);
  ssn->setObjectName("edSSN");
  ssn->setPictureMask("x99-99-9999");
  auto* birthDate = new widgets::MaskedEdit(&dialog);
  birthDate->setObjectName("edBD");
  birthDate->setPictureMask("mm/dd/yyyy");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(ssn);
  layout->addWidget(birthDate);
  dialog.show();
  auto robot = start(R"(
type edSSN "A12345678"
type edBD "01021990"
expect-text edSSN "A12-34-5678"
expect-text edBD "01/02/1990"
)");
  EXPECT_FALSE(robot->runUntilDone().failed) << qPrintable(robot->outcome().failure);
  EXPECT_EQ(ssn->value(), "A12345678");
}

TEST_F(RobotTest, TheExamineeScreensKeyGuardSeesTheAdministratorCombination) {
  std::vector<widgets::ExamineeKey> guarded;
  widgets::ExamineeScreen::Conduct conduct;
  // The guard sees every key and returns true only when the virtual key is '1'. The test checks
  // that the robot's Ctrl+Shift+1 reaches the guard with both modifiers, and Escape then rejects
  // the screen.
  conduct.keyGuard = [&](const widgets::ExamineeKey& key) {
    guarded.push_back(key);
    return key.virtualKey == '1';
  };
  widgets::ExamineeScreen screen(conduct);
  screen.setObjectName("NameForm");
  auto robot = start(R"(
wait ExamineeScreen
key Ctrl+Shift+1
key Escape
)");
  EXPECT_EQ(screen.exec(), QDialog::Rejected);
  EXPECT_FALSE(robot->runUntilDone().failed) << qPrintable(robot->outcome().failure);
  const auto combination = std::find_if(guarded.begin(), guarded.end(), [](const widgets::ExamineeKey& key) {
    return key.virtualKey == '1' && key.has(Qt::ControlModifier) && key.has(Qt::ShiftModifier);
  });
  EXPECT_NE(combination, guarded.end());
}

TEST_F(RobotTest, TriggersMenuActionsAndShortcutsAndWaitsForHiddenOnes) {
  TSampleMainForm window;
  window.show();
  auto robot = start(R"(
wait MainForm
menu StartTesting1
key Ctrl+T
timeout 0.2
menu ViewTest1
)");
  const RobotOutcome& outcome = robot->runUntilDone();
  EXPECT_EQ(window.startTestingCount, 2);
  ASSERT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.line, 6);
  EXPECT_TRUE(outcome.failure.contains("waiting for action ViewTest1 to be visible and enabled"))
      << qPrintable(outcome.failure);
  EXPECT_TRUE(outcome.failure.contains("QAction ViewTest1 \"&Preview Tests\" (hidden)")) << qPrintable(outcome.failure);
}

// ScopedClock puts the test clock in force for this test. The one-shot timer fires only when the
// advances add up to 1000 ms: after 999 the label still says Ready.
TEST_F(RobotTest, AdvanceMovesTheTestClockAndFiresItsTimers) {
  platform::TestClock clock;
  platform::ScopedClock scope(clock);
  TSampleForm form;
  platform::Timer::singleShot(1000, &form, [&] { form.lblStatus->setText("Time is up"); });
  form.show();
  auto robot = start(R"(
advance 999
expect-text lblStatus "Ready"
advance 1
expect-text lblStatus "Time is up"
)",
                     &clock);
  EXPECT_FALSE(robot->runUntilDone().failed) << qPrintable(robot->outcome().failure);
  EXPECT_EQ(clock.elapsedMs(), 1000);
}

// A test-clock line makes the robot install its own clock for as long as the robot lives. advance
// 60000 moves that clock one minute past the script's start. Once the robot is destroyed, the
// earlier clock is back, so the time is not before the value read at the start.
TEST_F(RobotTest, ATestClockLinePutsTheRobotsOwnClockInForceForItsLifetime) {
  const QDateTime before = platform::Clock::current().now();
  {
    auto robot = start("test-clock \"2025-03-02 14:30\"\nadvance 60000\n");
    EXPECT_FALSE(robot->runUntilDone().failed) << qPrintable(robot->outcome().failure);
    EXPECT_EQ(platform::Clock::current().now(), QDateTime(QDate(2025, 3, 2), QTime(14, 31)));
  }
  EXPECT_GE(platform::Clock::current().now(), before);
  EXPECT_NE(platform::Clock::current().now().date(), QDate(2025, 3, 2));
}

}  // namespace
}  // namespace robot
