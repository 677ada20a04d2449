#pragma once
// The station's rules put to the person at a real station: message boxes as
// modal boxes on top of the locked screens, a text entry dialog, the hourglass, the hold screen,
// the duplicate and retest interrupt screens and the progress window.

#include "core/Interaction.h"

namespace station {

class ScreenInteraction final : public core::Interaction {
 public:
  core::MessageAnswer message(const core::MessageRequest& request) override;
  std::optional<QString> enterText(const core::TextRequest& request) override;
  void setBusy(bool busy) override;
  void holdForAdministrator(core::SessionContext& session) override;
  void interrupt(const core::DuplicateInterrupt& request, core::SessionContext& session) override;
  void whileProcessing(const std::function<void()>& work) override;
};

}  // namespace station
