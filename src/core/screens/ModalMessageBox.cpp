/*
 * Turns a MessageRequest into a QMessageBox with the kind's icon and the set's buttons, runs it
 * modally over the active window, and maps the pressed button back to a MessageAnswer.
 */
#include "core/screens/ModalMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace core {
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
  // Reached only for a value outside the enum; such a box shows no icon.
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
      // Any other return, such as closing the box by Escape, is answered by escapeAnswer for the
      // button set.
      return escapeAnswer(buttons);
  }
}

}  // namespace

MessageAnswer ShowModalMessageBox(const MessageRequest& request) {
  // CRLF line ends are turned into plain newlines on a copy, so the request's own text is left as
  // it was.
  QMessageBox box(iconOf(request.kind), request.title, QString(request.text).replace(QStringLiteral("\r\n"), "\n"),
                  buttonsOf(request.buttons), QApplication::activeWindow());
  box.setObjectName(QStringLiteral("MessageBox"));
  // WindowStaysOnTopHint keeps the box above ordinary windows.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // The default button is Ok when defaultAnswer names Ok, and Yes for every other answer.
  box.setDefaultButton(defaultAnswer(request.buttons) == MessageAnswer::Ok ? QMessageBox::Ok : QMessageBox::Yes);
  // YesNo has no Cancel button, so Escape is tied to No explicitly.
  if (request.buttons == MessageButtons::YesNo) box.setEscapeButton(QMessageBox::No);
  return answerOf(box.exec(), request.buttons);
}

}  // namespace core
