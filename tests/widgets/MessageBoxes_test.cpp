/*
 * Covers MessageBoxes on two paths. With a ScriptedMessageBoxes in scope, every box is recorded
 * and answered from a queue; with none, a real modal QMessageBox is shown. The modal tests queue a
 * zero-delay timer before the blocking call; it runs inside the box's own event loop, reads what
 * the box shows and presses a button or Escape. defaultAnswer and offers are checked on their own
 * as plain functions.
 */
#include "widgets/MessageBoxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include "widgets/ScriptedMessageBoxes.h"

namespace widgets {
namespace {

// Two answers are queued for four boxes. The confirmations take No and Cancel in order, while the
// warning and the error find the queue empty and get OK. confirm defaults to YesNo buttons and
// warning to Ok, and a box shown without a title gets the default one.
TEST(ScriptedMessageBoxes, AnswersFromTheQueueInOrderAndRecordsEveryBox) {
  ScriptedMessageBoxes boxes;
  boxes.answerNext(MessageAnswer::No);
  boxes.answerNext(MessageAnswer::Cancel);

  EXPECT_EQ(MessageBoxes::confirm("Terminate session?"), MessageAnswer::No);
  EXPECT_EQ(MessageBoxes::confirm("Proceed?", MessageButtons::YesNoCancel), MessageAnswer::Cancel);
  MessageBoxes::warning("Alt is disabled");
  MessageBoxes::error("Cancelled.  The program will be terminated.", "Custom");

  ASSERT_EQ(boxes.shown().size(), 4);
  EXPECT_EQ(boxes.shownTexts(), (QStringList{"Terminate session?", "Proceed?", "Alt is disabled",
                                             "Cancelled.  The program will be terminated."}));
  EXPECT_EQ(boxes.shown()[0].request.kind, MessageKind::Confirmation);
  EXPECT_EQ(boxes.shown()[0].request.buttons, MessageButtons::YesNo);
  EXPECT_EQ(boxes.shown()[1].request.buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(boxes.shown()[2].request.kind, MessageKind::Warning);
  EXPECT_EQ(boxes.shown()[2].request.buttons, MessageButtons::Ok);
  EXPECT_EQ(boxes.shown()[2].request.title, "QEX: ZOLT Test Administrator");
  EXPECT_EQ(boxes.shown()[3].request.kind, MessageKind::Error);
  EXPECT_EQ(boxes.shown()[3].request.title, "Custom");
  // The warning and the error had no answer queued: they took OK, unplanned.
  EXPECT_EQ(boxes.unplannedCount(), 2);
  EXPECT_EQ(boxes.pendingAnswers(), 0);
}

// Yes is queued, but the box offers only OK and Cancel, so the default OK is returned and the box
// counts as unplanned.
TEST(ScriptedMessageBoxes, AnAnswerTheBoxDoesNotOfferIsRefused) {
  ScriptedMessageBoxes boxes;
  boxes.answerNext(MessageAnswer::Yes);
  EXPECT_EQ(MessageBoxes::show(MessageKind::Error, "Unable to open Table: ", MessageButtons::OkCancel),
            MessageAnswer::Ok);
  EXPECT_EQ(boxes.unplannedCount(), 1);
}

// The inner scope answers its own box. When that scope ends, the outer presenter is back, so the
// later box is recorded by outer alone.
TEST(ScriptedMessageBoxes, ScopesNestAndRestoreThePreviousPresenter) {
  ScriptedMessageBoxes outer;
  {
    ScriptedMessageBoxes inner;
    inner.answerNext(MessageAnswer::No);
    EXPECT_EQ(MessageBoxes::confirm("inner"), MessageAnswer::No);
  }
  outer.answerNext(MessageAnswer::No);
  EXPECT_EQ(MessageBoxes::confirm("outer"), MessageAnswer::No);
  EXPECT_EQ(outer.shownTexts(), QStringList{"outer"});
}

// The first button of each set is its default. The loop checks all four answers against all four
// sets, 16 checks, using the table of offered answers.
TEST(MessageButtonSets, DefaultsAndOfferedAnswers) {
  using A = MessageAnswer;
  using B = MessageButtons;
  EXPECT_EQ(defaultAnswer(B::Ok), A::Ok);
  EXPECT_EQ(defaultAnswer(B::OkCancel), A::Ok);
  EXPECT_EQ(defaultAnswer(B::YesNo), A::Yes);
  EXPECT_EQ(defaultAnswer(B::YesNoCancel), A::Yes);
  const struct {
    B buttons;
    std::vector<A> offered;
  } sets[] = {{B::Ok, {A::Ok}},
              {B::OkCancel, {A::Ok, A::Cancel}},
              {B::YesNo, {A::Yes, A::No}},
              {B::YesNoCancel, {A::Yes, A::No, A::Cancel}}};
  for (const auto& set : sets) {
    for (const A answer : {A::Ok, A::Cancel, A::Yes, A::No}) {
      const bool expected = std::find(set.offered.begin(), set.offered.end(), answer) != set.offered.end();
      EXPECT_EQ(offers(set.buttons, answer), expected) << int(set.buttons) << " " << int(answer);
    }
  }
}

// The real boxes: modal, on top, the kind's icon, the set's buttons. The
// handler is queued before the call that blocks, and answers the box.
TEST(ModalMessageBoxes, ShowTheKindAndButtonsAndReturnTheButtonPressed) {
  // Each row gives the box's kind and button set, the icon and standard buttons it must show, the
  // button the handler presses and the answer show() must return.
  const struct {
    MessageKind kind;
    MessageButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons standard;
    QMessageBox::StandardButton press;
    MessageAnswer answer;
  } cases[] = {
      {MessageKind::Error, MessageButtons::Ok, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, MessageAnswer::Ok},
      {MessageKind::Warning, MessageButtons::OkCancel, QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel,
       QMessageBox::Cancel, MessageAnswer::Cancel},
      {MessageKind::Information, MessageButtons::Ok, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok,
       MessageAnswer::Ok},
      {MessageKind::Confirmation, MessageButtons::YesNo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::No, MessageAnswer::No},
      {MessageKind::Confirmation, MessageButtons::YesNoCancel, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, MessageAnswer::Yes},
  };
  for (const auto& c : cases) {
    QString seenText;
    QString seenTitle;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons seenButtons;
    bool onTop = false;
    // Queued before show() blocks; by the time it fires, the box is the active modal widget. The
    // captured values are checked only after show() returns.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seenText = box->text();
      seenTitle = box->windowTitle();
      seenIcon = box->icon();
      seenButtons = box->standardButtons();
      onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      box->button(c.press)->click();
    });
    // The text is passed with a CR LF line end, and the box must show it with LF only.
    const MessageAnswer answer = MessageBoxes::show(c.kind, "Line one\r\nLine two", c.buttons);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seenText, "Line one\nLine two");
    EXPECT_EQ(seenTitle, "QEX: ZOLT Test Administrator");
    EXPECT_EQ(seenIcon, c.icon);
    EXPECT_EQ(seenButtons, c.standard);
    EXPECT_TRUE(onTop);
  }
}

// Escape on a box with Cancel answers Cancel; YesNo has no Cancel and answers No.
TEST(ModalMessageBoxes, EscapeAnswersCancelOrNo) {
  for (const auto& [buttons, expected] : {std::pair{MessageButtons::YesNo, MessageAnswer::No},
                                          std::pair{MessageButtons::YesNoCancel, MessageAnswer::Cancel},
                                          std::pair{MessageButtons::OkCancel, MessageAnswer::Cancel}}) {
    // The key is sent straight to the active modal box from inside its event loop.
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(box, &escape);
    });
    EXPECT_EQ(MessageBoxes::confirm("Proceed?", buttons), expected);
  }
}

}  // namespace
}  // namespace widgets
