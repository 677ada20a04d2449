#pragma once
// "Administrative Exit Options": what the administrator does with a session
// interrupted during a test. Terminating keeps the session open for a later
// visit; the other choices cancel only the running test.

#include <QDialog>

class QRadioButton;

namespace core {

enum class AdminExitChoice { Terminate, ContinueSession, CloseSession, ReturnToTestSelection };

class TTerminateTestForm : public QDialog {
  Q_OBJECT

 public:
  // returnToSelectionAllowed: the running test was chosen from the profile's
  // choice group, so the chooser can be shown again.
  explicit TTerminateTestForm(bool returnToSelectionAllowed, QWidget* parent = nullptr);

  AdminExitChoice choice() const;

 private:
  QRadioButton* rbTerminate;
  QRadioButton* rbContinue;
  QRadioButton* rbClose;
  QRadioButton* rbChoice;
};

}  // namespace core
