#pragma once
// The registration and questionnaire screens a visit shows after the
// registration step, each called by the driver only when the settings and the
// testing options ask for it, with the station's help screens and
// answer-required dialog around them.

#include "core/SessionContext.h"

namespace station {

void ShowDisclosureScreen(core::SessionContext& session);
void ShowIdScreen(core::SessionContext& session);
void ShowEmailScreen(core::SessionContext& session);
// show: the examinee fills the address in; otherwise (auto-post mode) the
// imported address is recorded without a screen.
void ShowAddressScreen(core::SessionContext& session, bool show);
// The questionnaire of QuestionnaireKind: the background questionnaire, or
// the inventory of the test in progress.
void ShowQuestionnaire(core::SessionContext& session);

}  // namespace station
