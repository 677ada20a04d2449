#include "station/IntakeScreens.h"

#include "station/NotAvailable.h"

namespace station {

void ShowDisclosureScreen(core::SessionContext&) { ShowNotAvailable(QStringLiteral("The disclosure screen")); }

void ShowIdScreen(core::SessionContext&) { ShowNotAvailable(QStringLiteral("The ID screen")); }

void ShowEmailScreen(core::SessionContext&) { ShowNotAvailable(QStringLiteral("The e-mail address screen")); }

void ShowAddressScreen(core::SessionContext&, bool show) {
  ShowNotAvailable(show ? QStringLiteral("The address screen") : QStringLiteral("Recording the imported address"));
}

void ShowQuestionnaire(core::SessionContext&) { ShowNotAvailable(QStringLiteral("The background questionnaire")); }

}  // namespace station
