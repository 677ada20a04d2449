#include "core/screens/KeyGuard.h"
#include "intake/CourseSelection.h"

namespace intake {

bool ShowCourseSelection(core::SessionContext& session, const TClassForm::HelpRequest& help) {
  TClassForm form(session.state, core::makeKeyGuard(session), help);
  if (!form.hasCourses()) return false;
  form.setCourseCode(session.state.CourseCode);
  if (form.exec() == QDialog::Accepted) session.state.CourseCode = form.courseCode().left(7);
  return true;
}

}  // namespace intake
