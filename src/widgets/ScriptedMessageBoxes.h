#pragma once
// A presenter for tests and unattended runs: answers each box with the next
// answer queued in advance, so nothing waits for a user, and keeps every box
// it was shown. A box with no answer waiting gets its first button (what
// Enter would choose) and is counted as unplanned.

#include <QList>
#include <deque>

#include "widgets/MessageBoxes.h"

namespace widgets {

struct ShownMessage {
  MessageRequest request;
  MessageAnswer answer = MessageAnswer::Ok;
  bool planned = false;  // answered from the queue
};

class ScriptedMessageBoxes final : public MessagePresenter {
 public:
  // Current from construction to destruction.
  ScriptedMessageBoxes() : m_scope(*this) {}

  void answerNext(MessageAnswer answer) { m_answers.push_back(answer); }

  MessageAnswer present(const MessageRequest& request) override;

  const QList<ShownMessage>& shown() const { return m_shown; }
  QStringList shownTexts() const;
  int unplannedCount() const;
  // Queued answers that no box has taken yet.
  int pendingAnswers() const { return static_cast<int>(m_answers.size()); }

 private:
  std::deque<MessageAnswer> m_answers;
  QList<ShownMessage> m_shown;
  ScopedMessagePresenter m_scope;
};

}  // namespace widgets
