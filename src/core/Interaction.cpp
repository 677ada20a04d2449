#include "core/Interaction.h"

#include <stdexcept>

namespace core {
namespace {

// In force when no station or test set up an interaction: any question is a
// programming error, never something to answer on the user's behalf.
class NobodyToAsk final : public Interaction {
 public:
  MessageAnswer message(const MessageRequest& request) override { refuse(request.text); }
  std::optional<QString> enterText(const TextRequest& request) override { refuse(request.label); }
  void setBusy(bool) override {}
  void holdForAdministrator(SessionContext&) override { refuse(QStringLiteral("the administrator's hold screen")); }
  void interrupt(const DuplicateInterrupt&, SessionContext&) override { refuse(QStringLiteral("an interrupt")); }
  void whileProcessing(const std::function<void()>&) override { refuse(QStringLiteral("the progress window")); }

 private:
  [[noreturn]] static void refuse(const QString& what) {
    throw std::logic_error("no interaction is set up for: " + what.toStdString());
  }
};

}  // namespace

Interaction*& Interaction::currentSlot() {
  static Interaction* slot = nullptr;
  return slot;
}

Interaction& Interaction::current() {
  static NobodyToAsk nobody;
  Interaction* interaction = currentSlot();
  return interaction ? *interaction : nobody;
}

ScopedInteraction::ScopedInteraction(Interaction& interaction) : m_previous(Interaction::currentSlot()) {
  Interaction::currentSlot() = &interaction;
}

ScopedInteraction::~ScopedInteraction() { Interaction::currentSlot() = m_previous; }

}  // namespace core
