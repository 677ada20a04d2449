#pragma once
// Small screens for the robot's tests, built like the station's: controls
// named by objectName, captions with accelerators, modal use through exec().

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <functional>
#include <vector>

#include "robot/KeyChord.h"

namespace robot::testing {

// A login-like dialog: two entries (the second masked), a profile list, a
// tick box, a list of tests, a status label and OK, Cancel and More buttons.
class TSampleForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSampleForm(QWidget* parent = nullptr);

  QLineEdit* edUserName;
  QLineEdit* edPassword;
  QComboBox* cbProfiles;
  QCheckBox* CheckBox1;
  QListWidget* lbTests;
  QLabel* lblStatus;
  QPushButton* btnMore;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // What More and OK do; OK accepts when onOK is empty.
  std::function<void()> onMore;
  std::function<void()> onOK;
};

// Records every key press it gets.
class KeyRecorder : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;
  std::vector<KeyChord> pressed;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A main window with a Testing menu, like the station's administrator window.
class TSampleMainForm : public QMainWindow {
  Q_OBJECT

 public:
  TSampleMainForm();

  QAction* StartTesting1;
  QAction* ViewTest1;
  int startTestingCount = 0;
};

}  // namespace robot::testing
