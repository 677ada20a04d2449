#pragma once
// The person at the station, scripted: message boxes answered from a queue of
// answers given in advance (a box with none waiting gets its first button,
// what Enter would choose, and counts as unplanned), text entries from another
// queue (none waiting: Cancel), the hold screen released at once and counted,
// interrupts left undecided, and the work of the progress window run in place.
// The boxes and text entries are kept for the test to look at. Current from
// construction to destruction.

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
  ScriptedInteraction() : m_scope(*this) {}

  void answerNext(core::MessageAnswer answer) { m_answers.push_back(answer); }
  // What the person types at the next text entries (nothing: Cancel).
  void enterNext(std::optional<QString> text) { m_texts.push_back(std::move(text)); }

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
  void setBusy(bool) override {}
  void holdForAdministrator(core::SessionContext&) override { ++m_holds; }
  void interrupt(const core::DuplicateInterrupt&, core::SessionContext&) override {}
  void whileProcessing(const std::function<void()>& work) override { work(); }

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

 private:
  std::deque<core::MessageAnswer> m_answers;
  QList<ShownMessage> m_shown;
  std::deque<std::optional<QString>> m_texts;
  QList<core::TextRequest> m_textRequests;
  int m_holds = 0;
  core::ScopedInteraction m_scope;
};

}  // namespace qex::testing
