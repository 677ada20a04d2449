#pragma once
// The examinee-facing texts of the bilingual screen that follow the language:
// the clock's line, the one-minute warning and the quit dialog. The time-out
// and tutorial-overrun messages stay in English in both languages.

#include "delivery/BilingualForms.h"
#include "delivery/QuitTestForm.h"
#include "delivery/TestScreen.h"

namespace delivery {

// "Time Remaining: " / "Tiempo restante: ".
QString bilingualClockLead(BilingualLanguage language);
// " sec" / " seg".
QString bilingualClockSeconds(BilingualLanguage language);
TestScreen::WarningTexts bilingualWarning(BilingualLanguage language);
// The quit dialog on a test page, or its explanation on a practice page.
QuitDialogUse bilingualQuitUse(BilingualLanguage language, bool practicePage);

}  // namespace delivery
