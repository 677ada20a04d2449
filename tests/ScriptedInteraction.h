#pragma once
// The person at the station, scripted: message boxes answered from a queue of
// answers given in advance (a box with none waiting gets its first button,
// what Enter would choose, and counts as unplanned), text entries from another
// queue (none waiting: Cancel), the hold screen released
// at once, interrupts decided by a handler the test sets, and the work of the
// progress window run in place. Everything put to it is kept for the test to
// look at. Current from construction to destruction.

#include <QList>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <functional>

#include "core/Interaction.h"

namespace qex::testing {

struct ShownMessage {
  core::MessageRequest request;
  core::MessageAnswer answer = core::MessageAnswer::Ok;
  bool planned = false;  // answered from the queue
};

class ScriptedInteraction final : public core::Interaction {
 public:
  using InterruptHandler = std::function<void(const core::DuplicateInterrupt&, core::SessionContext&)>;

  ScriptedInteraction() : m_scope(*this) {}

  void answerNext(core::MessageAnswer answer) { m_answers.push_back(answer); }
  // What the person types at the next text entries (nothing: Cancel).
  void enterNext(std::optional<QString> text) { m_texts.push_back(std::move(text)); }
  // What the administrator decides at the next interrupts (none: the interrupt
  // changes nothing).
  void onInterrupt(InterruptHandler handler) { m_interruptHandler = std::move(handler); }

  core::MessageAnswer message(const core::MessageRequest& request) override {
    ShownMessage shown{request, core::defaultAnswer(request.buttons), false};
    if (!m_answers.empty()) {
      // An answer the box does not offer is a slip in the script: the box gets
      // its default and counts as unplanned.
      if (core::offers(request.buttons, m_answers.front())) {
        shown.answer = m_answers.front();
        shown.planned = true;
      }
      m_answers.pop_front();
    }
    m_shown.append(shown);
    return shown.answer;
  }
  std::optional<QString> enterText(const core::TextRequest& request) override {
    m_textRequests.append(request);
    if (m_texts.empty()) return std::nullopt;
    const std::optional<QString> text = std::move(m_texts.front());
    m_texts.pop_front();
    if (!text) return std::nullopt;
    return *text;
  }
  void setBusy(bool busy) override { m_busy = busy; }
  void holdForAdministrator(core::SessionContext&) override { ++m_holds; }
  void interrupt(const core::DuplicateInterrupt& request, core::SessionContext& session) override {
    m_interrupts.append(request);
    if (m_interruptHandler) m_interruptHandler(request, session);
  }
  void whileProcessing(const std::function<void()>& work) override {
    ++m_processingWindows;
    work();
  }

  const QList<ShownMessage>& shown() const { return m_shown; }
  QStringList shownTexts() const {
    QStringList texts;
    for (const ShownMessage& shown : m_shown) texts.append(shown.request.text);
    return texts;
  }
  int unplannedCount() const {
    return static_cast<int>(
        std::count_if(m_shown.cbegin(), m_shown.cend(), [](const ShownMessage& s) { return !s.planned; }));
  }
  // Queued answers that no box has taken yet.
  int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
  // How often the hold screen came up (each released by the administrator).
  int holds() const { return m_holds; }
  const QList<core::TextRequest>& textRequests() const { return m_textRequests; }
  const QList<core::DuplicateInterrupt>& interrupts() const { return m_interrupts; }
  int processingWindows() const { return m_processingWindows; }
  bool busy() const { return m_busy; }

 private:
  std::deque<core::MessageAnswer> m_answers;
  QList<ShownMessage> m_shown;
  std::deque<std::optional<QString>> m_texts;
  QList<core::TextRequest> m_textRequests;
  InterruptHandler m_interruptHandler;
  QList<core::DuplicateInterrupt> m_interrupts;
  int m_holds = 0;
  int m_processingWindows = 0;
  bool m_busy = false;
  core::ScopedInteraction m_scope;
};

}  // namespace qex::testing
