#pragma once
// Every message box of the station: four kinds with fixed button sets, put to
// the person at the station through the interaction in force (Interaction.h).

#include <QString>

namespace core {

enum class MessageKind { Error, Warning, Information, Confirmation };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// The caption of a box when the caller names none.
QString applicationTitle();

struct MessageRequest {
  MessageKind kind = MessageKind::Information;
  QString title;
  QString text;
  MessageButtons buttons = MessageButtons::Ok;
};

// The answer a box gives when the user just presses Enter: its first button.
MessageAnswer defaultAnswer(MessageButtons buttons);
// Whether the box offers the answer.
bool offers(MessageButtons buttons, MessageAnswer answer);
// The answer of a box closed without a button (Escape, the window's close).
MessageAnswer escapeAnswer(MessageButtons buttons);

class MessageBoxes {
 public:
  static MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons = MessageButtons::Ok,
                            const QString& title = applicationTitle());

  static void error(const QString& text, const QString& title = applicationTitle());
  static void warning(const QString& text, const QString& title = applicationTitle());
  static void information(const QString& text, const QString& title = applicationTitle());
  static MessageAnswer confirm(const QString& text, MessageButtons buttons = MessageButtons::YesNo,
                               const QString& title = applicationTitle());
};

}  // namespace core
