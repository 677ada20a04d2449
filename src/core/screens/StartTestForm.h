#pragma once
// The Start Testing dialog: before the examinee loop starts, the administrator
// picks the branching profile and the testing options offered by the files in
// WorkDir and whether the station stops between examinees. The choices are
// kept in StationDir + "ZOLTCPT.ini" [ZOLT Start Testing], from where each
// examinee's options are found (the examinee-options step), and come back the
// next time the dialog opens.

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace core {

struct SessionState;
struct DefinitionFileKind;

class TStartTestForm : public QDialog {
  Q_OBJECT

 public:
  // Lists the profile and options files of state.WorkDir and takes the last
  // choices from state.StationDir.
  explicit TStartTestForm(SessionState& state, QWidget* parent = nullptr);

  // OK refuses a choice that is no valid definition file (error box, focus on
  // that list, the dialog stays); otherwise the choices are saved and
  // SelectedBranchingProfile set. Whatever the result, StopBetweenExaminees
  // takes the check box.
  void done(int result) override;

 private:
  void selectLastChoices();
  bool acceptable(QComboBox* list, const DefinitionFileKind& kind);
  bool givesATest();
  bool saveChoices();

  SessionState& m_state;
  QCheckBox* CheckBox1;
  QComboBox* cbBranchingProfiles;
  QComboBox* cbTestingOptions;
};

// Shows the dialog modally; true when it ended with OK, the choices saved.
bool showStartTestingDialog(SessionState& state, QWidget* parent = nullptr);

}  // namespace core
