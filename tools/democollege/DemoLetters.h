#pragma once
// What the demo college's letters and counseling report read, written for
// Cedar Valley: the letter texts of every period (placement letters, the
// counseling report's closing text), the ATB letter's setup and test names,
// the OBRU Index's catalogue entry, answer key and norms, the interventions
// checklist, and the profile and options whose visit prints every letter.

#include "democollege/DemoCalendar.h"
#include "democollege/DemoFolders.h"
#include "democollege/DemoProfiles.h"

namespace democollege {

// The OBRU Index, an item test, and the NUVIK ATB form (not installed in this
// version: the ATB letter then covers the visit's other tests).
const DemoProfile& LettersProfile();

// The options of that profile: every letter, the diagnostic letter shown and printed.
constexpr const char* kLettersOptions = "LETTERS.COP";

// Writes after the setup tables, the test content and the profiles.
void WriteLetterSetup(const DemoFolders& folders, const DemoCalendar& calendar);

}  // namespace democollege
