#pragma once
// The registration and questionnaire screens a visit shows after the
// registration step, each called by the driver only when the settings and the
// testing options ask for it. The screens themselves are not part of this
// version: each call says so instead of inventing the examinee's answers.

#include "core/SessionContext.h"

namespace station {

void ShowDisclosureScreen(core::SessionContext& session);
void ShowIdScreen(core::SessionContext& session);
void ShowEmailScreen(core::SessionContext& session);
// show: the examinee fills the address in; otherwise (auto-post mode) the
// imported address is recorded without a screen.
void ShowAddressScreen(core::SessionContext& session, bool show);
// The background questionnaire of QuestionnaireKind.
void ShowQuestionnaire(core::SessionContext& session);

}  // namespace station
