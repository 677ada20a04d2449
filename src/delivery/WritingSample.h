#pragma once
// The writing sample: the session's essay given on TEssayForm.

#include "core/SessionContext.h"

namespace delivery {

// Gives the writing sample of testCode on prompt promptNumber (TestTime the
// limit in minutes); the record TEMPESSA in StationDir was prepared by the
// registration step. preview: the maintenance preview (nothing recorded).
void RunWritingSample(core::SessionContext& session, const QString& testCode, int promptNumber, bool preview = false);

// Whether the prompt table (Prompts.ADT in TestDir) is installed.
bool WritingSampleInstalled(const core::SessionState& state);

}  // namespace delivery
