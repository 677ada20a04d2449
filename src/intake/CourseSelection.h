#pragma once
// The course selection of a class-diagnostics visit.

#include "core/SessionContext.h"
#include "intake/ClassForm.h"

namespace intake {

// Shows TClassForm with CourseCode as the current value, unless the period
// has no courses to offer. On OK CourseCode := the chosen section (cut to 7).
// Answers whether the screen was shown. Throws core::ProgramTerminated when
// the administrator gives up on the course or registration table.
bool ShowCourseSelection(core::SessionContext& session, const TClassForm::HelpRequest& help = {});

}  // namespace intake
