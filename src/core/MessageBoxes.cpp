/*
 * Every box goes through MessageBoxes::show, which packs kind, title, text and buttons into a
 * MessageRequest and hands it to Interaction::current(), so the answer comes from the screens or a
 * test script. error, warning and information offer only OK; confirm offers Yes and No unless told
 * otherwise. The free helpers describe the button sets: what Enter gives, what a set offers, and
 * what closing the box gives.
 */
#include "core/MessageBoxes.h"

#include "core/Interaction.h"

namespace core {

QString applicationTitle() { return QStringLiteral("QEX: ZOLT Test Administrator"); }

MessageAnswer defaultAnswer(MessageButtons buttons) {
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
  return false;
}

MessageAnswer escapeAnswer(MessageButtons buttons) {
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  // YesNo has no Cancel, so closing it counts as No; OkCancel and YesNoCancel close as Cancel.
  return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
}

MessageAnswer MessageBoxes::show(MessageKind kind, const QString& text, MessageButtons buttons, const QString& title) {
  return Interaction::current().message(MessageRequest{kind, title, text, buttons});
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

}  // namespace core
