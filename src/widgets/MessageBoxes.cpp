/*
 * Routes every message through the presenter in force: MessageBoxes packs a MessageRequest,
 * MessagePresenter::current() returns the scoped presenter if one is installed or else a single
 * modal one, and the modal presenter turns kinds and button sets into QMessageBox icons and
 * standard buttons and the pressed button back into a MessageAnswer. ScopedMessagePresenter
 * objects nest, each putting back the presenter it found, so they must end in the reverse order of
 * their creation.
 */
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace widgets {

QString applicationTitle() { return QStringLiteral("QEX: ZOLT Test Administrator"); }

MessageAnswer defaultAnswer(MessageButtons buttons) {
  // Sets built on Ok default to Ok, sets built on Yes default to Yes.
  return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel ? MessageAnswer::Ok : MessageAnswer::Yes;
}

bool offers(MessageButtons buttons, MessageAnswer answer) {
  switch (buttons) {
    case MessageButtons::Ok:
      return answer == MessageAnswer::Ok;
    case MessageButtons::OkCancel:
      return answer == MessageAnswer::Ok || answer == MessageAnswer::Cancel;
    case MessageButtons::YesNo:
      return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
    case MessageButtons::YesNoCancel:
      return answer == MessageAnswer::Yes || answer == MessageAnswer::No || answer == MessageAnswer::Cancel;
  }
  // Reached only for a value outside the enumeration.
  return false;
}

// A function-local static, so the slot exists before any presenter is scoped and its start does
// not depend on the order of static initialisation.
MessagePresenter*& MessagePresenter::currentSlot() {
  static MessagePresenter* slot = nullptr;
  return slot;
}

MessagePresenter& MessagePresenter::current() {
  // Built on first use and kept until the program ends.
  static ModalMessagePresenter modal;
  MessagePresenter* presenter = currentSlot();
  return presenter ? *presenter : modal;
}

ScopedMessagePresenter::ScopedMessagePresenter(MessagePresenter& presenter)
    : m_previous(MessagePresenter::currentSlot()) {
  MessagePresenter::currentSlot() = &presenter;
}

ScopedMessagePresenter::~ScopedMessagePresenter() { MessagePresenter::currentSlot() = m_previous; }

namespace {

QMessageBox::Icon iconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error:
      return QMessageBox::Critical;
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Information:
      return QMessageBox::Information;
    case MessageKind::Confirmation:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return QMessageBox::Ok;
    case MessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// Turns the standard button exec() returned into the caller's answer.
MessageAnswer answerOf(int button, MessageButtons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    default:
      // Closed some other way: the box's escape answer.
      if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
      // YesNo gives No; OkCancel and YesNoCancel give Cancel.
      return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
  }
}

}  // namespace

MessageAnswer ModalMessagePresenter::present(const MessageRequest& request) {
  // Windows line ends in the text become plain newlines; the box is parented to whatever window is
  // active at the moment.
  QMessageBox box(iconOf(request.kind), request.title, QString(request.text).replace(QStringLiteral("\r\n"), "\n"),
                  buttonsOf(request.buttons), QApplication::activeWindow());
  box.setObjectName(QStringLiteral("MessageBox"));
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // The default is Ok or Yes, whichever the set starts with, matching defaultAnswer().
  box.setDefaultButton(defaultAnswer(request.buttons) == MessageAnswer::Ok ? QMessageBox::Ok : QMessageBox::Yes);
  // Escape is pinned to No, the same answer answerOf gives when a YesNo box is closed any other
  // way.
  if (request.buttons == MessageButtons::YesNo) box.setEscapeButton(QMessageBox::No);
  // exec() runs a nested event loop until the box closes and returns the standard button pressed.
  return answerOf(box.exec(), request.buttons);
}

MessageAnswer MessageBoxes::show(MessageKind kind, const QString& text, MessageButtons buttons, const QString& title) {
  return MessagePresenter::current().present(MessageRequest{kind, title, text, buttons});
}

void MessageBoxes::error(const QString& text, const QString& title) {
  show(MessageKind::Error, text, MessageButtons::Ok, title);
}

void MessageBoxes::warning(const QString& text, const QString& title) {
  show(MessageKind::Warning, text, MessageButtons::Ok, title);
}

void MessageBoxes::information(const QString& text, const QString& title) {
  show(MessageKind::Information, text, MessageButtons::Ok, title);
}

MessageAnswer MessageBoxes::confirm(const QString& text, MessageButtons buttons, const QString& title) {
  return show(MessageKind::Confirmation, text, buttons, title);
}

}  // namespace widgets
