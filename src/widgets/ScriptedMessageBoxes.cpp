#include "widgets/ScriptedMessageBoxes.h"

#include <QStringList>
#include <algorithm>

namespace widgets {

MessageAnswer ScriptedMessageBoxes::present(const MessageRequest& request) {
  ShownMessage shown{request, defaultAnswer(request.buttons), false};
  if (!m_answers.empty()) {
    // An answer the box does not offer is a slip in the script: the box gets
    // its default and counts as unplanned.
    if (offers(request.buttons, m_answers.front())) {
      shown.answer = m_answers.front();
      shown.planned = true;
    }
    m_answers.pop_front();
  }
  m_shown.append(shown);
  return shown.answer;
}

QStringList ScriptedMessageBoxes::shownTexts() const {
  QStringList texts;
  for (const ShownMessage& shown : m_shown) texts.append(shown.request.text);
  return texts;
}

int ScriptedMessageBoxes::unplannedCount() const {
  return static_cast<int>(std::count_if(m_shown.cbegin(), m_shown.cend(), [](const ShownMessage& s) { return !s.planned; }));
}

}  // namespace widgets
