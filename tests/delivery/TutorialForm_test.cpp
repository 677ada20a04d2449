// The item tutorial's screen: pages and controls, practice answers, keys,
// its clock on the platform clock, and RunItemTutorial with the practice table.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ModalTesting.h"
#include "ScriptedInteraction.h"
#include "core/BuildSettings.h"
#include "core/OpenTableWithRetry.h"
#include "core/TemporaryDrives.h"
#include "delivery/ItemLayoutView.h"
#include "delivery/ItemTutorial.h"
#include "delivery/MDTPMsgForm.h"
#include "delivery/MDTPMsgFormList.h"
#include "delivery/QuesErrForm.h"
#include "delivery/QuitTestForm.h"
#include "platform/TestClock.h"
#include "widgets/TitlePanel.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace delivery {
namespace {

// Draws the text centred in black on a white RGB32 image of the given size, so each practice
// question and response is a distinct, non-empty picture without needing image files on disk.
QImage picture(const QString& text, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawText(image.rect(), Qt::AlignCenter, text);
  return image;
}

// Question pictures read "Question N" and the response pictures show the digits 1 to 4. The tests
// check that these pictures are placed and answered, not what their pixels hold.
ItemContent practiceItem(int number) {
  ItemContent item;
  item.number = number;
  item.question = picture(QStringLiteral("Question %1").arg(number), QSize(300, 40));
  // The responses container takes a std::size_t index, so the loop counter is cast. Only four
  // slots are filled, although the practice table written further down also has a RESPONSE5 field.
  for (int r = 0; r < 4; ++r) item.responses[static_cast<std::size_t>(r)] = picture(QString::number(r + 1), QSize(80, 24));
  item.spacing = ItemSpacing{1, 20, 14, 48, 0, 0, 0};
  return item;
}

using qex::testing::onModal;

// With QEX_SCREENSHOT_DIR set, the screen as the examinee sees it: the whole
// X display when there is one (run under xvfb-run with QT_QPA_PLATFORM=xcb),
// else the window's own rendering.
void saveScreenshot(QWidget& window, const QString& name) {
  // With the variable unset the function returns at once, so ordinary runs need neither a display
  // nor any external tool.
  const QString folder = qEnvironmentVariable("QEX_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  window.raise();
  window.activateWindow();
  // If the window is not exposed before the wait times out, no picture is taken and the test
  // carries on; screenshots never decide a result.
  if (!QTest::qWaitForWindowExposed(&window)) return;
  // Pending paint events are handled first so the capture shows the page just reached rather than
  // the one before it.
  QApplication::processEvents();
  const QString path = folder + u'/' + name;
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
    // The external "import" command captures the root window, so modal boxes and anything outside
    // the form appear too; its exit status is ignored.
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
  } else {
    // Away from xcb the form renders only itself into a pixmap, which leaves out anything drawn
    // outside its own window.
    window.grab().save(path);
  }
}

// Calls the Next slot directly, bypassing the button, so it also works on looks where btnNext is
// not created.
void nextTimes(TMDTPMsgForm& form, int times) {
  for (int i = 0; i < times; ++i) form.btnNextClick();
}

// The members are built in declaration order, so clock exists before clockScope takes it and state
// before session refers to it. Advancing clock is what drives the form's timers and session watch
// in these tests.
class TutorialFormTest : public ::testing::Test {
 protected:
  TutorialFormTest() : clockScope(clock) {
    // 45 minutes feeds the "timed for 45 minutes" and "time (45 minutes) begins." sentences
    // checked in the page test.
    state.TestTime = 45;
    state.TestLabel = QStringLiteral("Algebra Readiness");
    // Kind 7 is the kind whose page 2 starts "This is a diagnostic test of topics…" and whose page
    // 0 has no small print.
    content.kind = 7;
    // The leading space is kept as it is. The title panel shows it unchanged, and the answer list
    // caption therefore reads "Answer List for  Algebra Readiness" with two spaces.
    content.title = QStringLiteral(" Algebra Readiness");
    // With two items the practice page holds positions {7,1} and {7,2}, and the title panel reads
    // "1 of 2".
    content.practiceItems = {practiceItem(1), practiceItem(2)};
  }

  // A form with recording stand-ins for its dialogs.
  std::unique_ptr<TMDTPMsgForm> makeForm() {
    // Each hook records one line in opened instead of showing a real dialog, so tests can check
    // which dialog was asked for. The answer list hook records the first two answer characters and
    // the current item. It then returns listChoice as the item to show, where 0 stays put.
    TMDTPMsgForm::Dialogs dialogs;
    dialogs.help = [this] { opened << QStringLiteral("help"); };
    dialogs.keyboardHelp = [this] { opened << QStringLiteral("keyboard help"); };
    dialogs.quitExplanation = [this] { opened << QStringLiteral("quit"); };
    dialogs.answerList = [this](const QString& answers, int current) {
      opened << QStringLiteral("list %1 %2").arg(answers.left(2)).arg(current);
      return listChoice;
    };
    // The form is shown so that visibility checks and key events behave as on screen. A test may
    // call makeForm twice, and each call reads content and options as they stand at that moment.
    auto form = std::make_unique<TMDTPMsgForm>(content, options, session, dialogs);
    form->show();
    return form;
  }

  template <typename W = QWidget>
  static W* child(const TMDTPMsgForm& form, const char* name) {
    // Searches all descendants by object name. A missing widget is reported by name through
    // EXPECT_NE before the caller uses the result.
    W* found = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  platform::TestClock clock;
  platform::ScopedClock clockScope;
  qex::testing::ScriptedInteraction boxes;
  core::SessionState state;
  core::SessionContext session{state, {}};
  ItemTutorialContent content;
  ItemTutorialOptions options;
  QStringList opened;
  // The item number the stub answer list returns. 0 means the examinee stays on the current item.
  int listChoice = 0;
};

TEST_F(TutorialFormTest, PagesShowTheirTextsTitleAndControls) {
  auto form = makeForm();
  auto* pageText = child<QLabel>(*form, "lblPageText");
  auto* pageTitle = child<QLabel>(*form, "lblPageTitle");
  // On page 0, Back is disabled and Quit stays hidden until the practice page.
  EXPECT_EQ(form->position().page, 0);
  EXPECT_FALSE(child(*form, "btnBack")->isEnabled());
  EXPECT_TRUE(child(*form, "btnNext")->isVisible());
  EXPECT_FALSE(child(*form, "btnQuit")->isVisible());
  // Kind 7 has no small print.
  EXPECT_FALSE(child(*form, "lblSmallPrint")->isVisible());

  // Page 1 carries the welcome paragraph and has no title. Titles start at the toolbar pages.
  form->btnNextClick();
  EXPECT_TRUE(pageText->text().startsWith(QStringLiteral("Welcome to the computerized version of the Algebra Readiness Test.")));
  EXPECT_TRUE(pageTitle->text().isEmpty());
  form->btnNextClick();
  EXPECT_TRUE(pageText->text().startsWith(
      QStringLiteral("This is a diagnostic test of topics needed for success in a first course in algebra. It is timed "
                     "for 45 minutes and consists of 40 questions.")));
  // Three more Nexts go from page 2 to page 5, the toolbar page. The ImgTool pictures live on a
  // panel, so visibility is judged relative to the form.
  nextTimes(*form, 3);
  EXPECT_EQ(form->position().page, 5);
  EXPECT_EQ(pageTitle->text(), QStringLiteral("Tutorial"));
  EXPECT_TRUE(child(*form, "pnlToolbarPage")->isVisible());
  EXPECT_TRUE(child(*form, "ImgToolTime")->isVisibleTo(form.get()));
  saveScreenshot(*form, QStringLiteral("tutorial-toolbar-page.png"));

  // Pages 5 to 6, then into the practice page at item 1: the practice page counts as one page with
  // an item number.
  nextTimes(*form, 2);
  EXPECT_EQ(form->position(), (TutorialPosition{7, 1}));
  EXPECT_EQ(child<QLabel>(*form, "lblInstruction")->text(),
            QStringLiteral("Solve the Problem below.  Use scratch paper as necessary."));
  EXPECT_EQ(child<widgets::TitlePanel>(*form, "TitlePanel")->rightText(), QStringLiteral("1 of 2"));
  EXPECT_EQ(child<widgets::TitlePanel>(*form, "TitlePanel")->caption(), QStringLiteral(" Algebra Readiness"));
  // The practice page uses a grey background (192,192,192), while the question page after it
  // switches back to white.
  EXPECT_EQ(child(*form, "pnlPage")->palette().color(QPalette::Window), QColor(192, 192, 192));
  for (const char* name : {"btnQuit", "btnHelp", "btnTime", "btnList"}) EXPECT_TRUE(child(*form, name)->isVisible()) << name;

  // The first Next moves to item 2, and the second leaves the practice page for page 8. There, Yes
  // takes the place of Next, and Quit is hidden again.
  nextTimes(*form, 2);
  EXPECT_EQ(form->position().page, 8);
  EXPECT_TRUE(child(*form, "btnYes")->isVisible());
  EXPECT_FALSE(child(*form, "btnNext")->isVisible());
  EXPECT_FALSE(child(*form, "btnQuit")->isVisible());
  EXPECT_EQ(child(*form, "pnlPage")->palette().color(QPalette::Window), QColor(Qt::white));
  // Yes on page 8 leads to page 9, whose last sentence takes its minutes from state.TestTime.
  child<QPushButton>(*form, "btnYes")->click();
  EXPECT_EQ(form->position().page, 9);
  EXPECT_TRUE(pageText->text().endsWith(QStringLiteral("time (45 minutes) begins.")));
  EXPECT_TRUE(child(*form, "btnStartTest")->isVisible());
  // In the mouse look only the Start Test button shows. PanelStartTest appears in the
  // keyboard-only look instead.
  EXPECT_FALSE(child(*form, "PanelStartTest")->isVisible());
  // Start Test both marks the choice and closes the form as an accepted dialog, which is what
  // RunItemTutorial's caller sees.
  child<QPushButton>(*form, "btnStartTest")->click();
  EXPECT_TRUE(form->startTestChosen());
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(TutorialFormTest, RemovePpReferencesLeadsFromPage0ToPage2WithTheWelcomeLineOnTop) {
  options.removePpReferences = true;
  // Kind 1 is used so the welcome line moved onto page 2 names the Elementary Algebra Diagnostic
  // Test.
  content.kind = 1;
  auto form = makeForm();
  form->btnNextClick();
  EXPECT_EQ(form->position().page, 2);
  // The label joins the paragraphs with a blank line, so splitting on "\n\n" recovers them.
  // value() yields an empty string instead of failing when a paragraph is missing.
  const QStringList paragraphs = child<QLabel>(*form, "lblPageText")->text().split(QStringLiteral("\n\n"));
  EXPECT_EQ(paragraphs.value(0),
            QStringLiteral("Welcome to the computerized version of the Elementary Algebra Diagnostic Test."));
  EXPECT_TRUE(paragraphs.value(1).startsWith(QStringLiteral("This exam tests your readiness for Intermediate Algebra.")));
  // Back mirrors the skip: from page 2 it returns straight to page 0.
  form->btnBackClick();
  EXPECT_EQ(form->position().page, 0);
}

TEST_F(TutorialFormTest, RemoveTimeButtonHidesTimeOnThePracticePageAndMovesListIntoItsPlace) {
  // A form without the option is built first only to measure where the List and Time buttons sit
  // by default.
  auto plain = makeForm();
  const int listLeft = child(*plain, "btnList")->x();
  const int timeLeft = child(*plain, "btnTime")->x();
  options.removeTimeButton = true;
  auto form = makeForm();
  // Seven Nexts from page 0 reach the practice page (0…6, then 7 with item 1).
  nextTimes(*form, 7);
  ASSERT_TRUE(form->position().page == 7);
  EXPECT_FALSE(child(*form, "btnTime")->isVisible());
  EXPECT_TRUE(child(*form, "btnList")->isVisible());
  // List moves 49 pixels left, landing exactly where Time was, so the toolbar leaves no gap.
  EXPECT_EQ(child(*form, "btnList")->x(), listLeft - 49);
  EXPECT_EQ(child(*form, "btnList")->x(), timeLeft);
  // Under this option the Time picture on the toolbar page is never created, not merely hidden.
  EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("ImgToolTime")), nullptr);
  // Calling the Time slot anyway changes nothing: the time display is not turned off.
  form->btnTimeClick();
  EXPECT_FALSE(state.TimeDisplayOff);
}

TEST_F(TutorialFormTest, PracticeAnswersAreKeptPerItemAndReappliedOnReturn) {
  auto form = makeForm();
  nextTimes(*form, 7);
  auto* area = child<ItemLayoutView>(*form, "ItemArea");
  // Clicking a response picture chooses it. Responses are numbered from 1, and 0 means no choice.
  QTest::mouseClick(child(*form, "ImgResponse3"), Qt::LeftButton);
  EXPECT_EQ(area->chosenResponse(), 3);
  // Moving to item 2 stores item 1's answer and shows item 2 with nothing chosen.
  form->btnNextClick();
  EXPECT_EQ(form->position(), (TutorialPosition{7, 2}));
  EXPECT_EQ(area->chosenResponse(), 0);
  form->btnNextClick();
  // One character per item: '3' for item 1 and '0' for item 2, which was left unanswered. The rest
  // is padded with spaces to 100 characters.
  EXPECT_EQ(form->practiceAnswers().left(3), QStringLiteral("30 "));
  EXPECT_EQ(form->practiceAnswers().size(), 100);
  // The first Back goes from page 8 to item 2 and the second to item 1. The stored '3' is put back
  // on the screen.
  form->btnBackClick();
  form->btnBackClick();
  EXPECT_EQ(form->position(), (TutorialPosition{7, 1}));
  EXPECT_EQ(area->chosenResponse(), 3);
}

TEST_F(TutorialFormTest, ListStoresTheAnswerAndShowsTheOtherItemWithNoChoiceMade) {
  auto form = makeForm();
  // Eight Nexts end on item 2, where response 2 is chosen before going back to item 1.
  nextTimes(*form, 8);
  QTest::mouseClick(child(*form, "ImgResponse2"), Qt::LeftButton);
  saveScreenshot(*form, QStringLiteral("tutorial-practice-page.png"));
  form->btnBackClick();
  QTest::mouseClick(child(*form, "ImgResponse4"), Qt::LeftButton);
  listChoice = 2;
  // "list 42 1" shows that item 1's fresh choice, 4, is stored before the list opens, next to item
  // 2's stored 2. The current item, 1, is passed along. The stub's 2 then moves the form to item
  // 2.
  form->btnListClick();
  EXPECT_EQ(opened, QStringList{QStringLiteral("list 42 1")});
  EXPECT_EQ(form->position(), (TutorialPosition{7, 2}));
  // After the jump, item 2 is shown with no response marked.
  EXPECT_EQ(child<ItemLayoutView>(*form, "ItemArea")->chosenResponse(), 0);
}

TEST_F(TutorialFormTest, QuitHelpAndTimeActOnThePracticePage) {
  auto form = makeForm();
  nextTimes(*form, 7);
  // Quit and Help only open their dialogs. The form stays visible, so neither ends the tutorial.
  child<QAbstractButton>(*form, "btnQuit")->click();
  child<QAbstractButton>(*form, "btnHelp")->click();
  EXPECT_EQ(opened, (QStringList{QStringLiteral("quit"), QStringLiteral("help")}));
  EXPECT_TRUE(form->isVisible());
  auto* timeLine = child<QLabel>(*form, "lblTimeRemaining");
  EXPECT_FALSE(timeLine->text().isEmpty());
  // Time turns the remaining-time line off by blanking its text and sets the session's
  // TimeDisplayOff. A second click brings the text back.
  child<QAbstractButton>(*form, "btnTime")->click();
  EXPECT_TRUE(state.TimeDisplayOff);
  EXPECT_TRUE(timeLine->text().isEmpty());
  child<QAbstractButton>(*form, "btnTime")->click();
  EXPECT_FALSE(timeLine->text().isEmpty());
}

TEST_F(TutorialFormTest, TheQuitDialogOnlyExplainsAndTheTutorialGoesOn) {
  // No Dialogs are passed here, so the real quit dialog is shown and intercepted through onModal.
  TMDTPMsgForm form(content, options, session);
  form.show();
  nextTimes(form, 7);
  bool explanation = false, quitHidden = false;
  // The handler records what the dialog shows and then presses Q inside it. The tutorial must
  // still be open afterwards, because this dialog only explains quitting and offers no quit button
  // of its own.
  onModal<TQuitTestForm>([&](TQuitTestForm& dialog) {
    explanation = dialog.findChild<QWidget*>(QStringLiteral("Memo1"))->isVisible();
    quitHidden = !dialog.findChild<QWidget*>(QStringLiteral("btnQuit"))->isVisible();
    QTest::keyClick(&dialog, Qt::Key_Q);
  });
  form.btnQuitClick();
  EXPECT_TRUE(explanation);
  EXPECT_TRUE(quitHidden);
  EXPECT_TRUE(form.isVisible());
}

TEST_F(TutorialFormTest, ClockStartsOnThePracticePageOnlyWithATimeLimit) {
  // A test time of 0 means untimed: even on the practice page the clock stays stopped, and five
  // seconds later the time line is still hidden and blank.
  state.TestTime = 0;
  auto untimed = makeForm();
  nextTimes(*untimed, 7);
  EXPECT_FALSE(untimed->clock().isRunning());
  EXPECT_FALSE(child(*untimed, "lblTimeRemaining")->isVisible());
  clock.advance(5000);
  EXPECT_TRUE(child<QLabel>(*untimed, "lblTimeRemaining")->text().isEmpty());

  state.TestTime = 2;
  auto timed = makeForm();
  // Six Nexts stop on page 6, just before the practice page, to show the clock is not armed yet.
  nextTimes(*timed, 6);
  EXPECT_FALSE(timed->clock().isRunning());
  timed->btnNextClick();
  EXPECT_TRUE(timed->clock().isRunning());
  // Two minutes plus one second: 2 × 60 + 1 = 121 seconds from the moment page 7 is entered.
  EXPECT_EQ(timed->clock().deadline(), clock.now().addSecs(121));
  clock.advance(1000);
  // After one second, 120 seconds remain, shown as "2 min 0 sec".
  EXPECT_EQ(child<QLabel>(*timed, "lblTimeRemaining")->text(), QStringLiteral("Time Remaining: 2 min 0 sec"));
  // Leaving and coming back to the practice page does not re-arm the clock.
  timed->btnBackClick();
  EXPECT_EQ(timed->position().page, 6);
  EXPECT_FALSE(child(*timed, "lblTimeRemaining")->isVisible());
  timed->btnNextClick();
  // One second has passed since arming, so now + 120 is the same deadline as before: 121 − 1.
  EXPECT_EQ(timed->clock().deadline(), clock.now().addSecs(120));
  EXPECT_TRUE(child(*timed, "lblTimeRemaining")->isVisible());
}

TEST_F(TutorialFormTest, TimeOutWarnsOnceThenEndsTheTutorialOnTheTestClock) {
  state.TestTime = 2;
  auto form = makeForm();
  nextTimes(*form, 7);
  QStringList messages;
  // Each call arms a handler for the next message box: it records the caption and both labels
  // joined by '|', then closes the box with reject.
  const auto answerMessage = [&] {
    onModal<TQuesErrForm>([&](TQuesErrForm& dialog) {
      QStringList texts;
      for (const char* name : {"Label1", "Label2"}) texts << dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
      messages << dialog.findChild<widgets::TitlePanel*>()->caption() + QStringLiteral(": ") + texts.join(u'|');
      dialog.reject();
    });
  };
  answerMessage();
  // 2:01 armed; the warning comes at the first tick under one minute.
  for (int s = 0; s < 70 && messages.isEmpty(); ++s) clock.advance(1000);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("Time Remaining: You have 1 minute remaining to|to finish the tutorial."));
  // Once the warning has been answered, 61 seconds remain until the deadline.
  EXPECT_EQ(form->clock().deadline(), clock.now().addSecs(61));
  EXPECT_TRUE(form->isVisible());

  // The second handler must be in place before the time runs out, because the "Tutorial is over"
  // box is modal as well.
  answerMessage();
  // Stops as soon as the form hides. 62 seconds cover the 61 that remain.
  for (int s = 0; s < 62 && form->isVisible(); ++s) clock.advance(1000);
  ASSERT_EQ(messages.size(), 2);
  // The closing box has an empty second label, hence nothing after the '|'.
  EXPECT_EQ(messages[1], QStringLiteral("Tutorial is over: This tutorial is over now.|"));
  EXPECT_FALSE(form->isVisible());
  // A time-out ends the tutorial without choosing Start Test, and the clock is stopped.
  EXPECT_FALSE(form->startTestChosen());
  EXPECT_FALSE(form->clock().isRunning());
}

TEST_F(TutorialFormTest, KeyboardOnlyKeysDriveTheTutorial) {
  // The first two arguments select the keyboard-only look with picture buttons. Next then exists
  // only as the ImgNext picture, and btnNext is not created.
  options.look = itemScreenLook(true, true, AnswerHighlight{});
  auto form = makeForm();
  EXPECT_TRUE(child(*form, "ImgNext")->isVisible());
  EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("btnNext")), nullptr);
  QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(form->position().page, 1);
  QTest::keyClick(form.get(), Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(form->position().page, 0);
  // In this look Alt+N and Alt+P are the navigation keys, so no "Alt is disabled" box appears.
  EXPECT_TRUE(boxes.shown().isEmpty());
  // As with Next clicks, seven Alt+N presses reach item 1 of the practice page.
  for (int i = 0; i < 7; ++i) QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);
  ASSERT_EQ(form->position(), (TutorialPosition{7, 1}));

  // Space moves the arrow, Enter chooses; Shift+Space moves back, wrapping.
  auto* area = child<ItemLayoutView>(*form, "ItemArea");
  // The arrow starts on response 1, so two Spaces move it to 3, and Enter chooses 3.
  QTest::keyClick(form.get(), Qt::Key_Space);
  QTest::keyClick(form.get(), Qt::Key_Space);
  QTest::keyClick(form.get(), Qt::Key_Return);
  EXPECT_EQ(area->chosenResponse(), 3);
  QTest::keyClick(form.get(), Qt::Key_Space);  // on the chosen response: clears it
  EXPECT_EQ(area->chosenResponse(), 0);
  // Space on the chosen response cleared it without moving the arrow. Three Shift+Spaces then go 3
  // → 2 → 1 → 4, wrapping past the first response.
  QTest::keyClick(form.get(), Qt::Key_Space, Qt::ShiftModifier);
  QTest::keyClick(form.get(), Qt::Key_Space, Qt::ShiftModifier);
  QTest::keyClick(form.get(), Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(area->arrowResponse(), 4);
  // The mouse does not answer with picture buttons in the keyboard-only mode.
  QTest::mouseClick(child(*form, "ImgResponse1"), Qt::LeftButton);
  EXPECT_EQ(area->chosenResponse(), 0);

  // Alt+H opens the keyboard help rather than the ordinary help. Alt+L reports "0 " as the first
  // two answers: the cleared choice on item 1 is stored as '0', and item 2 is still blank.
  QTest::keyClick(form.get(), Qt::Key_H, Qt::AltModifier);
  QTest::keyClick(form.get(), Qt::Key_Q, Qt::AltModifier);
  QTest::keyClick(form.get(), Qt::Key_L, Qt::AltModifier);
  QTest::keyClick(form.get(), Qt::Key_T, Qt::AltModifier);
  EXPECT_EQ(opened, (QStringList{QStringLiteral("keyboard help"), QStringLiteral("quit"), QStringLiteral("list 0  1")}));
  EXPECT_TRUE(state.TimeDisplayOff);

  // S starts the test on page 9 only.
  QTest::keyClick(form.get(), Qt::Key_S);
  EXPECT_TRUE(form->isVisible());
  // The first Alt+N goes to item 2 and the second to page 8.
  QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);
  QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(form->position().page, 8);
  EXPECT_TRUE(boxes.shown().isEmpty());
  QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);  // not on page 8: refused as any other Alt key
  EXPECT_EQ(form->position().page, 8);
  EXPECT_EQ(boxes.shownTexts(), QStringList{QStringLiteral("Alt is disabled")});
  // Yes on page 8 leads to page 9. In this look the start-test panel shows there, and keypad minus
  // starts the test.
  form->btnYesClick();
  EXPECT_TRUE(child(*form, "PanelStartTest")->isVisible());
  QTest::keyClick(form.get(), Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_TRUE(form->startTestChosen());
  EXPECT_FALSE(form->isVisible());
}

TEST_F(TutorialFormTest, WithTheMouseEveryAltKeyIsRefusedByTheKeyGuard) {
  // Both mouse looks are checked, with the plain buttons and with the picture buttons.
  for (const bool pictureButtons : {false, true}) {
    options.look = itemScreenLook(false, pictureButtons, AnswerHighlight{});
    // The boxes log runs on across loop passes, so only the texts added after this point are
    // checked.
    const qsizetype before = boxes.shownTexts().size();
    auto form = makeForm();
    QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(form->position().page, 0) << pictureButtons;
    const QStringList refused = boxes.shownTexts().mid(before);
    EXPECT_FALSE(refused.isEmpty()) << pictureButtons;
    // Every box raised by the key press must be the Alt refusal, and the page stays 0.
    EXPECT_EQ(refused.count(QStringLiteral("Alt is disabled")), refused.size()) << pictureButtons;
    // Escape does not close the tutorial either.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
  }
}

TEST_F(TutorialFormTest, SessionStopClosesTheTutorial) {
  auto form = makeForm();
  // Clearing SessionGo stops the session. A 10 ms clock step is enough for the form's session
  // watch to notice and close the form.
  state.SessionGo = 0;
  clock.advance(10);
  EXPECT_FALSE(form->isVisible());
  // The flag tells a close by the session watch apart from a time-out or Start Test.
  EXPECT_TRUE(form->closedBySessionWatch());
}

TEST(TutorialAnswerList, CellsFollowTheItemListGeometryAndShowTheAnswers) {
  // Items 1 and 2 share a column 49 pixels apart (y 8 and 57). With 40 items, item 9 heads a
  // second column 102 pixels to the right. With 45 items, item 11 heads it, and cells are 25
  // pixels high instead of 31.
  EXPECT_EQ(answerListCell(1, 2), QRect(12, 8, 92, 31));
  EXPECT_EQ(answerListCell(2, 2), QRect(12, 57, 92, 31));
  EXPECT_EQ(answerListCell(9, 40), QRect(114, 8, 92, 31));
  EXPECT_EQ(answerListCell(11, 45), QRect(114, 8, 92, 25));
  // An answer character of '0' or a space leaves only the item number. Any other character marks
  // the item "Answered".
  EXPECT_EQ(answerListCellText(1, QLatin1Char('3')), QStringLiteral("1.  Answered"));
  EXPECT_EQ(answerListCellText(2, QLatin1Char('0')), QStringLiteral("2."));
  EXPECT_EQ(answerListCellText(2, QLatin1Char(' ')), QStringLiteral("2."));
}

TEST_F(TutorialFormTest, AnswerListShowsThePracticeItemsAndADoubleClickChoosesTheOther) {
  QString caption, first, second, explanation;
  onModal<QDialog>([&](QDialog& list) {
    caption = list.findChild<widgets::TitlePanel*>()->caption();
    first = list.findChild<QLabel*>(QStringLiteral("lblItem1"))->text();
    second = list.findChild<QLabel*>(QStringLiteral("lblItem2"))->text();
    explanation = list.findChild<QLabel*>(QStringLiteral("lblExplanation"))->text();
    QTest::mouseDClick(list.findChild<QLabel*>(QStringLiteral("lblItem2")), Qt::LeftButton);
  });
  // The return value is the item to show, here 2 from the double-click on item 2. The handler
  // reads the labels before the double-click closes the list.
  EXPECT_EQ(ShowTutorialAnswerList(QStringLiteral("4 "), 1, content.title, {}, session), 2);
  EXPECT_EQ(caption, QStringLiteral("Answer List for  Algebra Readiness"));
  EXPECT_EQ(first, QStringLiteral("1.  Answered"));
  EXPECT_EQ(second, QStringLiteral("2."));
  EXPECT_TRUE(explanation.endsWith(QStringLiteral("click on \"Return to Tutorial\" to go back to where you were.")));

  onModal<QDialog>([](QDialog& list) { list.findChild<QAbstractButton*>(QStringLiteral("btnReturn"))->click(); });
  // Return to Tutorial yields 0, meaning stay where the examinee was.
  EXPECT_EQ(ShowTutorialAnswerList(QStringLiteral("4 "), 1, content.title, {}, session), 0);
  // Double-clicking the item already shown stays where the examinee was.
  onModal<QDialog>([](QDialog& list) {
    QTest::mouseDClick(list.findChild<QLabel*>(QStringLiteral("lblItem1")), Qt::LeftButton);
  });
  EXPECT_EQ(ShowTutorialAnswerList(QStringLiteral("4 "), 1, content.title, {}, session), 0);
}

class RunItemTutorialTest : public ::testing::Test {
 protected:
  RunItemTutorialTest() : clockScope(clock) {
    drives.makeFolder(QStringLiteral("QEX/ZOLTTEST"));
    drives.makeFolder(QStringLiteral("ZOLTCPT"));
    // With no practice table written yet, the practice table folder QEX/ZOLTTEST under C: is empty
    // at the start of every test.
    state.ExeDir = state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.StationDir = QStringLiteral("C:\\ZOLTCPT\\");
    state.deriveFolders();
    // IA45C91 maps to the Intermediate Algebra kind, which the welcome sentence in the last test
    // checks.
    state.TestFile = QStringLiteral("IA45C91");
    state.TestLabel = QStringLiteral("Intermediate Algebra");
    state.TestTime = 45;
  }

  // The table is created encrypted with the content password unless another one is given. A wrong
  // password yields a table that RunItemTutorial cannot open.
  void writePracticeTable(int rows, const QString& password = core::BuildSettings().contentTablePassword()) const {
    auto table = xbase::Table::create(
        drives.onC(QStringLiteral("QEX/ZOLTTEST/TU02T00.adt")).toStdString(),
        xbase::parseFieldList("Q_NO,N,3,0;CODE,C,8,0;QUESTION,B,10,0;PICTURE,B,10,0;RESPONSE1,B,10,0;RESPONSE2,B,10,0;"
                              "RESPONSE3,B,10,0;RESPONSE4,B,10,0;RESPONSE5,B,10,0;RespType,N,1,0;VertStart,N,3,0;"
                              "VertSpace,N,3,0;HorzSpace,N,3,0;RespHShift,N,4,0;RespVShift,N,4,0;"),
        xbase::OpenOptions{xbase::ShareMode::Exclusive, xbase::AccessMode::ReadWrite, nullptr, 50,
                           std::chrono::milliseconds(20), std::nullopt,
                           password.toStdString()});
    // The Primary tag orders the items by Q_NO.
    table->indexes().createTag("Primary", "Q_NO");
    // Stored in reverse order: the tag, not the record order, decides.
    for (int number = rows; number >= 1; --number) {
      const ItemContent item = practiceItem(number);
      // Pictures go into the memo fields as PNG bytes.
      const auto png = [](const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes.toStdString();
      };
      table->append();
      table->setInteger("Q_NO", number);
      table->setMemo("QUESTION", png(item.question));
      for (int r = 0; r < 4; ++r)
        table->setMemo("RESPONSE" + std::to_string(r + 1), png(item.responses[static_cast<std::size_t>(r)]));
      table->setInteger("RespType", 1);
      table->setInteger("VertStart", 20);
      table->post();
    }
    table->close();
  }

  core::testing::TemporaryDrives drives;
  platform::TestClock clock;
  platform::ScopedClock clockScope;
  qex::testing::ScriptedInteraction boxes;
  core::SessionState state;
  core::SessionContext session{state, {}};
};

TEST_F(RunItemTutorialTest, MissingPracticeTableEndsTheProgram) {
  EXPECT_THROW(RunItemTutorial(session), core::ProgramTerminated);
  EXPECT_EQ(state.SessionGo, 0);
  // Exactly one box is raised, naming the table without its folder or extension, and then the
  // program is terminated.
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shownTexts().value(0), QStringLiteral("File: TU02T00 is not installed"));
}

TEST_F(RunItemTutorialTest, APracticeTableThatCannotBeOpenedEndsTheProgramWhenTheAdministratorGivesUp) {
  writePracticeTable(2, QStringLiteral("not the content password"));
  // The queued Cancel answers the open-retry box, which ends the program instead of trying again.
  boxes.answerNext(core::MessageAnswer::Cancel);
  EXPECT_THROW(RunItemTutorial(session), core::ProgramTerminated);
  EXPECT_EQ(state.SessionGo, 0);
  EXPECT_TRUE(boxes.shownTexts().value(0).startsWith(QStringLiteral("Unable to open Table: C:\\QEX\\ZOLTTEST\\TU02T00")))
      << boxes.shownTexts().join(u'|').toStdString();
}

TEST_F(RunItemTutorialTest, ShowsTheKindOfTheTestFileAndTheFirstTwoPracticeItems) {
  // Three items are written, but the form offers two: the first one it shows is item 1, as the tag
  // orders them.
  writePracticeTable(3);
  QString welcome, title, question;
  onModal<TMDTPMsgForm>([&](TMDTPMsgForm& form) {
    form.btnNextClick();
    welcome = form.findChild<QLabel*>(QStringLiteral("lblPageText"))->text();
    title = form.findChild<widgets::TitlePanel*>(QStringLiteral("TitlePanel"))->caption();
    // Six Nexts from page 1 reach the practice page, where the item label reads "1.".
    nextTimes(form, 6);
    question = form.findChild<QLabel*>(QStringLiteral("lblItemNo"))->text();
    form.btnNextClick();
    form.btnNextClick();
    form.btnYesClick();
    // The handler walks on to page 9 and starts the test, so RunItemTutorial returns with the
    // session still running.
    form.btnStartTestClick();
  });
  RunItemTutorial(session);
  EXPECT_TRUE(welcome.startsWith(QStringLiteral("Welcome to the computerized version of the Intermediate Algebra Diagnostic Test.")));
  EXPECT_EQ(title, QStringLiteral(" Intermediate Algebra"));
  EXPECT_EQ(question, QStringLiteral("1."));
  EXPECT_EQ(state.SessionGo, 1);
}


// Page 5 pictures each toolbar control whole, inside its place, with nothing
// of the window's grey around a shaped button.
TEST_F(TutorialFormTest, ThePage5PicturesAreWholeAndShowOnlyTheirControls) {
  // Both looks are checked: shaped toolbar buttons and picture buttons.
  for (const bool pictures : {false, true}) {
    options.look.noCptButtons = pictures;
    auto form = makeForm();
    int shown = 0;
    for (const QLabel* picture : form->findChildren<QLabel*>()) {
      if (!picture->objectName().startsWith(QStringLiteral("ImgTool"))) continue;
      const std::string name = picture->objectName().toStdString() + (pictures ? " (pictures)" : " (shaped)");
      const QPixmap pixmap = picture->pixmap();
      ASSERT_FALSE(pixmap.isNull()) << name;
      // The device-independent size divides by the device pixel ratio, so high-DPI pixmaps compare
      // in the same units as the label.
      const QSizeF size = pixmap.deviceIndependentSize();
      EXPECT_LE(size.width(), picture->width()) << name;
      EXPECT_LE(size.height(), picture->height()) << name;
      if (!pictures) {
        // Outside a round corner or an arrow's point the picture is clear.
        const QImage image = pixmap.toImage();
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        int clearCorners = 0;
        for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
          if (qAlpha(image.pixel(corner)) == 0) ++clearCorners;
        EXPECT_GE(clearCorners, 2) << name << ": a box behind the button";
      }
      ++shown;
    }
    // Six pictures, one per toolbar control, since Time is not removed here.
    EXPECT_EQ(shown, 6);
  }
}

}  // namespace
}  // namespace delivery
