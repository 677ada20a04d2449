#include "intake/CourseSelection.h"

namespace intake {

bool ShowCourseSelection(core::KeyGuardContext& guard, const TClassForm::HelpRequest& help) {
  TClassForm form(guard.state, core::makeKeyGuard(guard), help);
  if (!form.hasCourses()) return false;
  form.setCourseCode(guard.state.CourseCode);
  if (form.exec() == QDialog::Accepted) guard.state.CourseCode = form.courseCode().left(7);
  return true;
}

}  // namespace intake
