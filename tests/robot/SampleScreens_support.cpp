/*
 * Builds the sample screens. Every control is created through named(), which gives it a parent and
 * the objectName the robot looks it up by. TSampleForm wires its buttons so that More calls onMore
 * when it is set, OK calls onOK or otherwise accepts, and Cancel rejects. Tests change behaviour
 * by setting those callbacks before exec(). KeyRecorder records each chord before the normal
 * line-edit handling runs. TSampleMainForm gives a Testing menu with one shortcut action and one
 * hidden action.
 */
#include "SampleScreens.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>

namespace robot::testing {

namespace {

// The parent goes last, after any constructor arguments, which fits Qt constructors such as
// QLabel(text, parent); the parent owns the widget.
template <typename T, typename... Args>
T* named(QWidget* parent, const char* name, Args&&... args) {
  auto* widget = new T(std::forward<Args>(args)..., parent);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

TSampleForm::TSampleForm(QWidget* parent) : QDialog(parent) {
  setObjectName("SampleForm");
  setWindowTitle("Login");
  edUserName = named<QLineEdit>(this, "edUserName");
  edUserName->setMaxLength(15);
  edPassword = named<QLineEdit>(this, "edPassword");
  edPassword->setEchoMode(QLineEdit::Password);
  cbProfiles = named<QComboBox>(this, "cbProfiles");
  cbProfiles->addItems({"ONETEST.CPR", "TWOTESTS.CPR", "WRITING.CPR"});
  CheckBox1 = named<QCheckBox>(this, "CheckBox1", "&Stop Between Examinees");
  // The box starts ticked, so "check CheckBox1 on" finds nothing to change.
  CheckBox1->setChecked(true);
  lbTests = named<QListWidget>(this, "lbTests");
  lbTests->addItems({"Reading", "Arithmetic", "Algebra"});
  lblStatus = named<QLabel>(this, "lblStatus", "Ready");
  btnMore = named<QPushButton>(this, "btnMore", "&More");
  btnOK = named<QPushButton>(this, "btnOK", "&OK");
  btnCancel = named<QPushButton>(this, "btnCancel", "&Cancel");

  auto* layout = new QVBoxLayout(this);
  for (QWidget* widget : std::initializer_list<QWidget*>{edUserName, edPassword, cbProfiles, CheckBox1, lbTests, lblStatus}) {
    layout->addWidget(widget);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnMore);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  connect(btnMore, &QPushButton::clicked, this, [this] {
    if (onMore) onMore();
  });
  // A set onOK replaces the default accept, so any handler that should close the form must call
  // accept() itself.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (onOK) {
      onOK();
    } else {
      accept();
    }
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void KeyRecorder::keyPressEvent(QKeyEvent* event) {
  pressed.push_back(KeyChord{static_cast<Qt::Key>(event->key()), event->modifiers()});
  // The base handler still runs after recording, so typed characters reach the edit's text.
  QLineEdit::keyPressEvent(event);
}

TSampleMainForm::TSampleMainForm() {
  setObjectName("MainForm");
  setWindowTitle("QEX - ZOLT Test Administrator");
  QMenu* testing = menuBar()->addMenu("&Testing");
  StartTesting1 = testing->addAction("Start &Testing");
  StartTesting1->setObjectName("StartTesting1");
  StartTesting1->setShortcut(QKeySequence("Ctrl+T"));
  ViewTest1 = testing->addAction("&Preview Tests");
  ViewTest1->setObjectName("ViewTest1");
  // The action is hidden from the start, so a menu step on it waits and reports it as hidden.
  ViewTest1->setVisible(false);
  connect(StartTesting1, &QAction::triggered, this, [this] { ++startTestingCount; });
  setCentralWidget(new QLabel("Administrator", this));
}

}  // namespace robot::testing

#include "moc_SampleScreens.cpp"
