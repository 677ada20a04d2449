#include "station/IntakeScreens.h"

#include "station/NotAvailable.h"

namespace station {

void ShowDisclosureScreen(core::KeyGuardContext&) { ShowNotAvailable(QStringLiteral("The disclosure screen")); }

void ShowIdScreen(core::KeyGuardContext&) { ShowNotAvailable(QStringLiteral("The ID screen")); }

void ShowEmailScreen(core::KeyGuardContext&) { ShowNotAvailable(QStringLiteral("The e-mail address screen")); }

void ShowAddressScreen(core::KeyGuardContext&, bool show) {
  ShowNotAvailable(show ? QStringLiteral("The address screen") : QStringLiteral("Recording the imported address"));
}

void ShowQuestionnaire(core::KeyGuardContext&) { ShowNotAvailable(QStringLiteral("The background questionnaire")); }

}  // namespace station
