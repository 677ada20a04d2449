#pragma once
// TClassForm, "Course Information": an examinee in a class-diagnostics session
// names the class he or she is enrolled in, from the course table of the
// period's setup folder. The chosen section goes at once into the registration
// record (AQ37); the screen cannot be left without a course while the session
// goes on. Without courses the screen is not needed and is never shown.

#include <QChar>
#include <QList>
#include <functional>

#include "core/SessionState.h"
#include "intake/CourseColumns.h"
#include "widgets/ExamineeScreen.h"

class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;

namespace widgets {
class TitlePanel;
}  // namespace widgets

namespace intake {

class TClassForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  // Opens the help screen on a topic letter.
  using HelpRequest = std::function<void(QChar topic)>;
  static constexpr QChar kHelpTopic{u'T'};
  static constexpr int kListRows = 8;

  // Looks up the testing period (into state.TestingPeriod) and reads its
  // course table; a course table that cannot be opened gets the retry
  // question, and giving up throws core::ProgramTerminated.
  // REQUIRES: state outlives the screen.
  TClassForm(core::SessionState& state, widgets::KeyGuard keyGuard, HelpRequest help, QWidget* parent = nullptr);

  // False when the course table is missing or empty: the screen is not shown.
  bool hasCourses() const { return !m_courses.isEmpty(); }

  // The list's value: the section of the row chosen, "" without one.
  QString courseCode() const;
  // Selects the row of that section, when there is one.
  void setCourseCode(const QString& section);

  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void btnNextClick();
  void btnHelpClick();
  void openList();
  // Writes the list's value into AQ37 of the registration record.
  void storeCourse();

  core::SessionState& m_state;
  HelpRequest m_help;
  QList<CourseRecord> m_courses;
  bool m_listJustClosed = false;

  widgets::TitlePanel* TitlePanel;
  QFrame* Panel1;
  QLabel* lblInstructions;
  QLabel* lblHeader;
  QComboBox* cbCourses;
  QAbstractButton* btnNext;
  QAbstractButton* btnHelp;
};

// The courses of a period's setup folder (core/PeriodFolders.h): the table
// Courses.adt in table order; empty when it is missing.
QList<CourseRecord> ReadCourses(const QString& setupFolder);

// The instruction: the lines of SetDir + "COURTEXT.TXT" when it exists.
QString CourseInstruction(const QString& setDir);

}  // namespace intake
