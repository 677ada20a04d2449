#pragma once
// Every message box of the station goes through MessageBoxes::show: four kinds
// with fixed button sets. A presenter decides how a box is put to the user:
// normally a modal QMessageBox on top of the examinee screens; in tests and
// unattended runs a ScriptedMessageBoxes (ScriptedMessageBoxes.h) that answers
// from a queue and records what was shown.

#include <QString>

namespace widgets {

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

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  virtual MessageAnswer present(const MessageRequest& request) = 0;

  // The presenter in force: the modal boxes unless a ScopedMessagePresenter
  // replaced them.
  static MessagePresenter& current();

 private:
  friend class ScopedMessagePresenter;
  static MessagePresenter*& currentSlot();
};

// Makes a presenter current for its lifetime, then puts the previous one back.
// REQUIRES: the presenter outlives this object.
class ScopedMessagePresenter {
 public:
  explicit ScopedMessagePresenter(MessagePresenter& presenter);
  ~ScopedMessagePresenter();
  ScopedMessagePresenter(const ScopedMessagePresenter&) = delete;
  ScopedMessagePresenter& operator=(const ScopedMessagePresenter&) = delete;

 private:
  MessagePresenter* m_previous;
};

// Shows a modal QMessageBox that stays on top of the locked examinee screens;
// Escape answers Cancel, or No where there is no Cancel.
class ModalMessagePresenter final : public MessagePresenter {
 public:
  MessageAnswer present(const MessageRequest& request) override;
};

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

}  // namespace widgets
