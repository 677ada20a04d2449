#include "intake/CourseSelection.h"

#include "core/screens/KeyGuard.h"

namespace intake {

bool ShowCourseSelection(core::SessionContext& session, const TClassForm::HelpRequest& help) {
  // The courses on offer are those of the visit's own period.
  session.state.TestingPeriod = session.periods().ofVisit(session.state);
  TClassForm form(session.state, core::makeKeyGuard(session), help);
  if (!form.hasCourses()) return false;
  form.setCourseCode(session.state.CourseCode);
  if (form.exec() == QDialog::Accepted) session.state.CourseCode = form.courseCode().left(7);
  return true;
}

}  // namespace intake
