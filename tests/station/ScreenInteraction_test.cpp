/*
 * Drives the modal message boxes of ScreenInteraction through MessageBoxes while a
 * ScopedInteraction binds them. Each case queues a zero-delay timer that runs inside the box's own
 * modal loop: it finds the active modal widget, reads what it shows, and then presses a button or
 * sends Escape to close it. The checks cover the answer each button maps to, CRLF text shown as
 * LF, the fixed window title, the icon for each kind, the button set and the stays-on-top flag.
 */
#include "station/ScreenInteraction.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

namespace station {
namespace {

using core::MessageAnswer;
using core::MessageBoxes;
using core::MessageButtons;
using core::MessageKind;

// The real boxes: modal, on top, the kind's icon, the set's buttons. The
// handler is queued before the call that blocks, and answers the box.
TEST(ModalMessageBoxes, ShowTheKindAndButtonsAndReturnTheButtonPressed) {
  ScreenInteraction screens;
  // Binding screens through the scope is what makes the MessageBoxes calls below open real
  // QMessageBoxes.
  const core::ScopedInteraction scope(screens);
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
    // The timer fires only once show has entered the box's event loop. show blocks until the
    // lambda has run, so capturing the locals by reference holds.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seenText = box->text();
      seenTitle = box->windowTitle();
      seenIcon = box->icon();
      seenButtons = box->standardButtons();
      onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      // Clicking the button ends the modal loop, and show returns the matching MessageAnswer.
      box->button(c.press)->click();
    });
    const MessageAnswer answer = MessageBoxes::show(c.kind, "Line one\r\nLine two", c.buttons);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seenText, "Line one\nLine two");
    EXPECT_EQ(seenTitle, "QEX: ZOLT Test Administrator");
    EXPECT_EQ(seenIcon, c.icon);
    EXPECT_EQ(seenButtons, c.standard);
    EXPECT_TRUE(onTop);
  }
}

TEST(ModalMessageBoxes, EscapeAnswersCancelOrNo) {
  ScreenInteraction screens;
  const core::ScopedInteraction scope(screens);
  // Escape gives Cancel when the set has one and No otherwise. An Ok-only set is not covered.
  for (const auto& [buttons, expected] : {std::pair{MessageButtons::YesNo, MessageAnswer::No},
                                          std::pair{MessageButtons::YesNoCancel, MessageAnswer::Cancel},
                                          std::pair{MessageButtons::OkCancel, MessageAnswer::Cancel}}) {
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      // sendEvent delivers the key at once to the box, which closes it like pressing its escape
      // button.
      QApplication::sendEvent(box, &escape);
    });
    EXPECT_EQ(MessageBoxes::confirm("Proceed?", buttons), expected);
  }
}

}  // namespace
}  // namespace station
