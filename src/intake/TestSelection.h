#pragma once
// The test selection of a visit: the test-choice screen over the labels of a
// choice group, with the confirmation the college asks for.

#include <QStringList>
#include <optional>

#include "core/SessionContext.h"
#include "intake/ChooseTestForm.h"

namespace intake {

// Shows TChooseTestForm with the labels and the remembered position; confirm
// is asked only when ZOLT_TA.ini (WorkDir) [QEX Options] "Ask Confirmation for
// test choice" is on. Answers the row chosen, nothing when the session stopped.
std::optional<int> ShowTestSelection(core::SessionContext& session, const QStringList& labels, int position,
                                     const TChooseTestForm::Confirmation& confirm);

}  // namespace intake
