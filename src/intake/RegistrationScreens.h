#pragma once
// The registration screens as the session driver shows them: each created,
// shown modally and freed, writing straight into the registration record.

#include <QChar>
#include <functional>

#include "core/SessionContext.h"
#include "posting/RegistrationEntries.h"

namespace intake {

// The station's dialogs the screens open: the help screen on a topic letter
// and the answer-required dialog with its two lines.
struct RegistrationDialogs {
  std::function<void(QChar topic)> help;
  std::function<void(const QString& lines)> answerRequired;
};

void ShowDisclosureScreen(core::SessionContext& session, const RegistrationDialogs& dialogs = {});
void ShowIdScreen(core::SessionContext& session, const RegistrationDialogs& dialogs = {});
void ShowEmailScreen(core::SessionContext& session, const RegistrationDialogs& dialogs = {});
// show: the examinee fills the address in; otherwise the screen is created
// with the imported address and closed unseen, recording it.
void ShowAddressScreen(core::SessionContext& session, bool show, const posting::AddressEntry& imported = {},
                       const RegistrationDialogs& dialogs = {});

}  // namespace intake
