// The item test screen on a small item test: answering by mouse and keyboard,
// what the test record holds after each way of leaving an item, the quit and
// the time out, resuming, the open-session copy, the answer list and the
// failure messages.

#include "delivery/MDTPViewForm.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ItemTestFixture.h"
#include "delivery/ItemLayoutView.h"
#include "delivery/ItemTest.h"
#include "delivery/QuesErrForm.h"
#include "delivery/QuitTestForm.h"
#include "platform/FileOps.h"

namespace delivery {
namespace {

// Answers every modal window whose objectName is `name` with `action` for
// as long as the poller lives.
class ModalAnswerer {
 public:
  // A zero-interval timer fires whenever the event loop is idle, also inside the loop a modal
  // dialog runs, so the action runs while the dialog is open. It keeps firing, so the action must
  // close the window. Destroying the answerer stops the timer, which is why the tests scope it in
  // braces.
  ModalAnswerer(const QString& name, std::function<void(QWidget&)> action) {
    QObject::connect(&m_poll, &QTimer::timeout, [name, action] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->objectName() == name && modal->isVisible()) action(*modal);
    });
    m_poll.start(0);
  }

 private:
  QTimer m_poll;
};

// ASSERT_NE returns only from this helper, so a missing button records a failure and the test goes
// on.
void clickButton(QWidget& window, const char* name) {
  auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
  ASSERT_NE(button, nullptr) << name;
  button->click();
}

// An absent label gives an empty string, so a wrong name shows up as a mismatch rather than a
// crash.
QString labelText(QWidget& window, const char* name) {
  auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QString();
}

class MDTPViewFormTest : public testing::ItemTestFixture {
 protected:
  // Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value;
  // testingMode false opens a preview.
  std::unique_ptr<TMDTPViewForm> openForm(bool testingMode = true) {
    auto form = std::make_unique<TMDTPViewForm>(session, testingMode);
    EXPECT_TRUE(form->openTest());
    form->startTest();
    form->show();
    return form;
  }

  static void clickResponse(TMDTPViewForm& form, int response) {
    // Response pictures are QLabel children of the item view, named ImgResponse1 to ImgResponse5.
    auto* picture = form.itemView()->findChild<QLabel*>(QStringLiteral("ImgResponse%1").arg(response));
    ASSERT_NE(picture, nullptr);
    QTest::mouseClick(picture, Qt::LeftButton);
  }

  static void press(TMDTPViewForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Keys go to the form itself, which moves the arrow and changes items.
    QTest::keyClick(&form, key, modifiers);
  }

  // Stored answer strings are 100 characters, one per item position, and stay blank where an item
  // was never saved.
  static QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
};

TEST_F(MDTPViewFormTest, ANewTestAsksForTheTutorialAndStartsAtItemOne) {
  TMDTPViewForm form(session, true);
  ASSERT_TRUE(form.openTest());
  // The fixture's record, with last item 0, makes this a new test.
  EXPECT_TRUE(form.tutorialFirst());
  form.startTest();
  EXPECT_EQ(form.currentItem(), 1);
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblPosition"))->text(), QStringLiteral("1 of 6"));
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblTime"))->text(), QStringLiteral("Time Remaining: 00:45:00"));
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Item Practice"));
  EXPECT_FALSE(form.findChild<QAbstractButton*>(QStringLiteral("btnBack"))->isEnabled());
  // The print button shows only in preview, as the preview test checks.
  EXPECT_FALSE(form.findChild<QAbstractButton*>(QStringLiteral("btnPrint"))->isVisibleTo(&form));
  EXPECT_TRUE(boxes.shownTexts().isEmpty());
}

TEST_F(MDTPViewFormTest, AnsweredLeftAndUnseenItemsAreStoredAsDigitZeroAndBlank) {
  auto form = openForm();
  clickResponse(*form, 2);
  EXPECT_EQ(form->itemView()->chosenResponse(), 2);
  form->goNext();                  // item 1: "2"
  form->goNext();                  // item 2 left without an answer: "0"
  clickResponse(*form, 3);
  clickResponse(*form, 3);         // clicked twice: withdrawn
  form->goNext();                  // item 3: "0"
  clickResponse(*form, 4);
  // Leaving by Back saves item 4 as well; lastNumber holds the item saved last, not the one shown
  // now.
  form->goBack();                  // item 4: "4", back on item 3
  EXPECT_EQ(form->currentItem(), 3);
  const Record record = readRecord();
  EXPECT_EQ(record.responses, QStringLiteral("2004") + blanks(96));
  EXPECT_EQ(record.lastNumber, 4);
  EXPECT_FALSE(record.complete);
}

TEST_F(MDTPViewFormTest, RevisitedItemShowsItsStoredAnswer) {
  auto form = openForm();
  clickResponse(*form, 3);
  form->goNext();
  form->goBack();
  EXPECT_EQ(form->itemView()->chosenResponse(), 3);
  EXPECT_TRUE(form->itemView()->isResponseSelected(3));
  // The chosen response's white is repainted in the grey highlight; the others stay white.
  EXPECT_EQ(form->itemView()->responseImage(3).pixel(85, 2), qRgb(188, 188, 188));
  EXPECT_EQ(form->itemView()->responseImage(1).pixel(85, 2), qRgb(255, 255, 255));
}

TEST_F(MDTPViewFormTest, TestTimeIsWhatTheClockLeft) {
  auto form = openForm();
  // Ten minutes off 45 leaves 35 / 1440 of a day, and that time is written when the item is left.
  clock.advance(10 * 60 * 1000);
  form->goNext();
  EXPECT_NEAR(readRecord().testTime, 35.0 / 1440.0, 1e-8);
}

TEST_F(MDTPViewFormTest, QuitSetsTestCompleteOnlyWhenConfirmed) {
  auto form = openForm();
  clickResponse(*form, 1);
  {
    // The first answerer must be gone before the second dialog opens, or both would answer it.
    ModalAnswerer returnToTest(QStringLiteral("QuitTestForm"), [](QWidget& dialog) { clickButton(dialog, "btnReturn"); });
    clickButton(*form, "btnQuit");
  }
  EXPECT_FALSE(readRecord().complete);
  EXPECT_TRUE(form->isVisible());
  {
    ModalAnswerer quit(QStringLiteral("QuitTestForm"), [](QWidget& dialog) { clickButton(dialog, "btnQuit"); });
    clickButton(*form, "btnQuit");
  }
  const Record record = readRecord();
  EXPECT_TRUE(record.complete);
  EXPECT_EQ(record.responses, QStringLiteral("1") + blanks(99));
  // Visibility is checked only after the clock has moved on 100 ms.
  clock.advance(100);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(MDTPViewFormTest, NextPastTheLastItemOffersTheEndOfTheTest) {
  // Resumes at item 6 with five stored answers; leaving it forward writes its 0 as the sixth
  // character.
  writeRecord(QStringLiteral("12341"), 6, 20.0 / 1440.0);
  auto form = openForm();
  EXPECT_EQ(form->currentItem(), 6);
  QStringList lines;
  {
    ModalAnswerer stay(QStringLiteral("QuitTestForm"), [&lines](QWidget& dialog) {
      lines = {labelText(dialog, "Label1"), labelText(dialog, "Label2"), labelText(dialog, "Label3")};
      clickButton(dialog, "btnReturn");
    });
    form->goNext();
  }
  EXPECT_EQ(lines, (QStringList{QStringLiteral("You have completed the last item of the test."),
                                QStringLiteral("You may now quit or return to the test for further work."),
                                QStringLiteral("If you quit you will not be allowed to make changes")}));
  EXPECT_EQ(form->currentItem(), 6);
  EXPECT_FALSE(readRecord().complete);
  EXPECT_EQ(readRecord().responses, QStringLiteral("123410") + blanks(94));
}

TEST_F(MDTPViewFormTest, TheClockWarnsOnceThenEndsTheTestWithoutTestComplete) {
  // At 2:00 gone, 60 s remain and nothing shows. At 2:01 the warning appears. At 3:02 the end
  // message shows and the form closes, and item 2's answer 4 is stored with a time of zero.
  writeRecord(QStringLiteral("1"), 2, 3.0 / 1440.0);  // three minutes left
  auto form = openForm();
  clickResponse(*form, 4);
  QStringList messages;
  ModalAnswerer close(QStringLiteral("QuesErrForm"), [&messages](QWidget& dialog) {
    messages << labelText(dialog, "Label1");
    clickButton(dialog, "btnReturn");
  });
  clock.advance(2 * 60 * 1000);
  EXPECT_TRUE(messages.isEmpty());
  clock.advance(1000);
  EXPECT_EQ(messages, QStringList{QStringLiteral("You have 1 minute remaining to")});
  EXPECT_TRUE(form->isVisible());
  clock.advance(60 * 1000);
  EXPECT_EQ(messages.size(), 1);
  clock.advance(1000);
  EXPECT_EQ(messages, (QStringList{QStringLiteral("You have 1 minute remaining to"), QStringLiteral("This test is over now.")}));
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(form->timedOut());
  const Record record = readRecord();
  EXPECT_FALSE(record.complete);
  EXPECT_EQ(record.responses, QStringLiteral("14") + blanks(98));
  EXPECT_EQ(record.testTime, 0.0);
}

TEST_F(MDTPViewFormTest, AResumedTestOpensAtItsItemWithItsTimeAndNoTutorial) {
  // Resumes at item 3, whose stored 0 shows as no answer, with 10 minutes left.
  writeRecord(QStringLiteral("230"), 3, 10.0 / 1440.0);
  QString timeLine;
  int item = 0;
  int chosen = -1;
  // RunItemTest shows the screen modally and blocks, so the screen is read and rejected from
  // inside its own loop.
  ModalAnswerer look(QStringLiteral("MDTPViewForm"), [&](QWidget& screen) {
    auto& form = static_cast<TMDTPViewForm&>(screen);
    timeLine = form.findChild<QLabel*>(QStringLiteral("lblTime"))->text();
    item = form.currentItem();
    chosen = form.itemView()->chosenResponse();
    form.reject();
  });
  RunItemTest(session);  // the tutorial's practice table is not installed: asking for it would end the program
  EXPECT_EQ(item, 3);
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(timeLine, QStringLiteral("Time Remaining: 00:10:00"));
  // SessionGo is 1 after the run, although the screen was rejected.
  EXPECT_EQ(state.SessionGo, 1);
}

TEST_F(MDTPViewFormTest, ResumedItemWithAStoredAnswerShowsIt) {
  // Item 2's stored 3 is selected when the form opens.
  writeRecord(QStringLiteral("23"), 2, 10.0 / 1440.0);
  auto form = openForm();
  EXPECT_EQ(form->currentItem(), 2);
  EXPECT_EQ(form->itemView()->chosenResponse(), 3);
}

TEST_F(MDTPViewFormTest, EverySaveReachesTheOpenSessionCopy) {
  // Creating the open-session folder is what gives each save a second place to write.
  drives.makeFolder(QStringLiteral("QEX/ZOLTOPEN/075BCD15"));
  auto form = openForm();
  clickResponse(*form, 2);
  form->goNext();
  const Record copy = readRecord(QStringLiteral("QEX/ZOLTOPEN/075BCD15/TEMPTEST.DBF"));
  EXPECT_EQ(copy.responses, QStringLiteral("2") + blanks(99));
  EXPECT_EQ(copy.lastNumber, 1);
  EXPECT_EQ(copy.testTime, readRecord().testTime);
}

TEST_F(MDTPViewFormTest, KeyboardAnswersWithSpaceAndEnter) {
  // MDTPINDICA 0 turns on keyboard answering, as the assert below confirms.
  setOption(QStringLiteral("ZOLTCPT/ZOLTCPT.ini"), QStringLiteral("Current Testing Options"), QStringLiteral("MDTPINDICA"),
            QStringLiteral("0"));
  auto form = openForm();
  ASSERT_TRUE(form->look().keyboardResponses);
  EXPECT_EQ(form->itemView()->arrowResponse(), 1);
  // The arrow starts on response 1, and each Space moves it forward by one.
  press(*form, Qt::Key_Space);
  press(*form, Qt::Key_Space);
  EXPECT_EQ(form->itemView()->arrowResponse(), 3);
  press(*form, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(form->itemView()->arrowResponse(), 2);
  press(*form, Qt::Key_Return);
  EXPECT_EQ(form->itemView()->chosenResponse(), 2);
  press(*form, Qt::Key_Space);  // on the chosen response: withdrawn
  EXPECT_EQ(form->itemView()->chosenResponse(), 0);
  // Every key press saves the item as it stood before the key.
  EXPECT_EQ(readRecord().responses.left(1), QStringLiteral("2"));
  press(*form, Qt::Key_Space, Qt::ShiftModifier);  // wraps from 2 back to 1
  press(*form, Qt::Key_Space, Qt::ShiftModifier);  // and from 1 to the last
  EXPECT_EQ(form->itemView()->arrowResponse(), 4);
}

TEST_F(MDTPViewFormTest, KeyboardOnlyPictureButtonsAnswerTheirAltKeys) {
  setOption(QStringLiteral("ZOLTCPT/ZOLTCPT.ini"), QStringLiteral("Current Testing Options"), QStringLiteral("Mouse_Key"),
            QStringLiteral("0"));
  // Mouse_Key 0 together with CPT Buttons 0 selects keyboard panels with picture buttons and
  // indicator method 0.
  setOption(QStringLiteral("ZOLTCPT/ZOLTCPT.ini"), QStringLiteral("Current Testing Options"), QStringLiteral("CPT Buttons"),
            QStringLiteral("0"));
  auto form = openForm();
  EXPECT_EQ(form->look().controlSet(), widgets::ControlSet::KeyboardPanels);
  EXPECT_EQ(form->look().highlight.indicatorMethod, 0);
  EXPECT_NE(form->findChild<QAbstractButton*>(QStringLiteral("ImgNext")), nullptr);
  clickResponse(*form, 2);  // the mouse does not answer in this mode
  EXPECT_EQ(form->itemView()->chosenResponse(), 0);
  // Return takes the arrow's response 1; Alt+N and Alt+P move to the next and previous item and
  // save as they go.
  press(*form, Qt::Key_Return);
  press(*form, Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(form->currentItem(), 2);
  press(*form, Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(form->currentItem(), 1);
  EXPECT_EQ(form->itemView()->chosenResponse(), 1);
  EXPECT_TRUE(boxes.shownTexts().isEmpty()) << "the toolbar's Alt keys are not refused";
  // Any other Alt key is refused with a message.
  press(*form, Qt::Key_X, Qt::AltModifier);
  EXPECT_EQ(boxes.shownTexts(), QStringList{QStringLiteral("Alt is disabled")});
}

TEST_F(MDTPViewFormTest, RemovedTimeButtonLeavesListInItsPlace) {
  // This option lives in another ini file and section than the testing options.
  setOption(QStringLiteral("QEX/ZOLT_TA.ini"), QStringLiteral("QEX Options"), QStringLiteral("Remove Time Button"),
            QStringLiteral("1"));
  auto form = openForm();
  auto* time = form->findChild<QAbstractButton*>(QStringLiteral("btnTime"));
  auto* list = form->findChild<QAbstractButton*>(QStringLiteral("btnList"));
  EXPECT_FALSE(time->isVisibleTo(form.get()));
  // The list button takes the time button's place.
  EXPECT_EQ(list->pos(), time->pos());
}

TEST_F(MDTPViewFormTest, TimeButtonBlanksTheLineWhileTheClockRuns) {
  auto form = openForm();
  clickButton(*form, "btnTime");
  // The time display flag is kept in the shared state, not only in the label.
  EXPECT_TRUE(state.TimeDisplayOff);
  clock.advance(1000);
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblTime"))->text(), QString());
  clickButton(*form, "btnTime");
  // Shown again, the line reads minutes and seconds, not the hh:mm:ss form it shows at the start.
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblTime"))->text(), QStringLiteral("Time Remaining: 44 min 59 sec"));
}

TEST_F(MDTPViewFormTest, TheListJumpsToTheItemTypedInGoTo) {
  setOption(QStringLiteral("ZOLTCPT/ZOLTCPT.ini"), QStringLiteral("Current Testing Options"), QStringLiteral("Mouse_Key"),
            QStringLiteral("0"));
  setOption(QStringLiteral("ZOLTCPT/ZOLTCPT.ini"), QStringLiteral("Current Testing Options"), QStringLiteral("MDTPINDICA"),
            QStringLiteral("0"));
  auto form = openForm();
  // With both options at 0, Return answers item 1, so the list marks it Answered.
  press(*form, Qt::Key_Return);  // response 1 on item 1
  QString firstCell;
  {
    ModalAnswerer goTo(QStringLiteral("MDTPListForm"), [&firstCell](QWidget& list) {
      firstCell = labelText(list, "lblItem1");
      auto* box = list.findChild<QLineEdit*>(QStringLiteral("edGoTo"));
      // Typing into edGoTo and pressing Return is what makes the form jump.
      box->setText(QStringLiteral("5"));
      QTest::keyClick(&list, Qt::Key_Return);
    });
    form->openList();
  }
  EXPECT_EQ(firstCell, QStringLiteral("1.  Answered"));
  EXPECT_EQ(form->currentItem(), 5);
  {
    ModalAnswerer goTo(QStringLiteral("MDTPListForm"), [](QWidget& list) {
      // 99 is past the six items, so the form reports it and stays on item 5.
      list.findChild<QLineEdit*>(QStringLiteral("edGoTo"))->setText(QStringLiteral("99"));
      QTest::keyClick(&list, Qt::Key_Return);
    });
    form->openList();
  }
  EXPECT_EQ(boxes.shownTexts(), QStringList{QStringLiteral("Unable to find question")});
  EXPECT_EQ(form->currentItem(), 5);
}

TEST_F(MDTPViewFormTest, FifthArrowStaysHiddenWithFourChoices) {
  auto form = openForm();  // indicator method 2: an arrow per response
  // Arrows 1 to 4 match ChoiceCount 4; ImgArrow5 exists but stays hidden.
  for (int i = 1; i <= 4; ++i)
    EXPECT_TRUE(form->itemView()->findChild<QLabel*>(QStringLiteral("ImgArrow%1").arg(i))->isVisibleTo(form.get())) << i;
  EXPECT_FALSE(form->itemView()->findChild<QLabel*>(QStringLiteral("ImgArrow5"))->isVisibleTo(form.get()));
}

TEST_F(MDTPViewFormTest, MissingContentTableIsReportedAndNothingIsWritten) {
  // A file name with no table on drive C makes openTest fail before anything is saved.
  state.TestFile = QStringLiteral("NOSUCH1");
  TMDTPViewForm form(session, true);
  EXPECT_FALSE(form.openTest());
  EXPECT_EQ(boxes.shownTexts(), QStringList{QStringLiteral("File: NOSUCH1 is not installed")});
  // lastNumber 0 comes from the fixture's record, left untouched.
  EXPECT_EQ(readRecord().lastNumber, 0);
}

TEST_F(MDTPViewFormTest, ItemCountDifferingFromTheCatalogueIsReportedAndTestingGoesOn) {
  // The catalogue claims 40 items while the table holds 6; after the message, the count comes from
  // the table.
  writeCatalogue(40);
  auto form = openForm();
  EXPECT_EQ(boxes.shownTexts(), QStringList{QStringLiteral("The number of test items inconsistent with database.")});
  EXPECT_EQ(form->itemCount(), kItems);
}

TEST_F(MDTPViewFormTest, PreviewKeepsNoRecordAndStartsFromTheLimit) {
  // Preview mode: no tutorial, a print button and no writes to the record.
  auto form = openForm(false);
  EXPECT_FALSE(form->tutorialFirst());
  EXPECT_TRUE(form->findChild<QAbstractButton*>(QStringLiteral("btnPrint"))->isVisibleTo(form.get()));
  clock.advance(1000);
  // After one second the line reads 45 min 1 sec, so the time counts up from the limit instead of
  // down.
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblTime"))->text(), QStringLiteral("Time Remaining: 45 min 1 sec"));
  clickResponse(*form, 1);
  form->goNext();
  EXPECT_EQ(readRecord().responses, blanks(100));
  // The answer and the move forward leave the record as the fixture wrote it.
  EXPECT_EQ(readRecord().lastNumber, 0);
}

}  // namespace
}  // namespace delivery
