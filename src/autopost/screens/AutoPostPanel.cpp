/*
 * Builds the yellow automatic-download panel in its constructor: a bold centred title, two combo
 * boxes of file names with buddy labels, a checkbox, three buttons and a sunken status label,
 * stacked in one vertical layout. Both combo boxes forward every change of their current index as
 * selectionChanged, except while setLists refills them under signal blockers. showPolling switches
 * the panel between its idle and polling looks. The constructor calls it with false, so a new
 * panel shows Start and Inactive with both lists enabled.
 */
#include "autopost/screens/AutoPostPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace autopost {
namespace {

const QColor kYellow(0xFF, 0xFF, 0x80);

// Sets the object name and hands back the same pointer, so creating, naming and storing a widget
// fit in one expression.
template <typename W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The popup shows up to kVisibleRows entries before it scrolls, and the box is sized for at least
// 16 characters of text.
QComboBox* fileList(const char* name, QWidget* parent) {
  auto* list = named(new QComboBox(parent), name);
  list->setMaxVisibleItems(TAutoPostPanel::kVisibleRows);
  list->setMinimumContentsLength(16);
  return list;
}

// MatchFixedString without MatchCaseSensitive is an exact but case-insensitive match, so "ab.cpr"
// finds "AB.CPR". When nothing matches, the current selection is left as it was. A successful
// change of index emits selectionChanged through the constructor's connections.
bool selectEntry(QComboBox* list, const QString& name) {
  const int index = list->findText(name, Qt::MatchFixedString);
  if (index < 0) return false;
  list->setCurrentIndex(index);
  return true;
}

}  // namespace

TAutoPostPanel::TAutoPostPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("pnlAutoPost"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  // Without auto-fill the Window colour set below would not be painted behind the children.
  setAutoFillBackground(true);
  QPalette yellow = palette();
  yellow.setColor(QPalette::Window, kYellow);
  yellow.setColor(QPalette::WindowText, Qt::black);
  setPalette(yellow);

  lblAutoPost = named(new QLabel(QStringLiteral("Accuplacer Online Automatic Download"), this), "lblAutoPost");
  QFont title = lblAutoPost->font();
  title.setBold(true);
  // The title grows to 1.2 times the inherited size, for example from 9 pt to 10.8 pt.
  title.setPointSizeF(title.pointSizeF() * 1.2);
  lblAutoPost->setFont(title);
  lblAutoPost->setAlignment(Qt::AlignHCenter);

  cbBranchingProfiles = fileList("cbBranchingProfiles", this);
  lblBranchingProfiles = named(new QLabel(QStringLiteral("QEX &Branching Profile:"), this), "lblBranchingProfiles");
  // The buddy lets the label's mnemonic (Alt+B here, Alt+T below) move focus to its combo box.
  lblBranchingProfiles->setBuddy(cbBranchingProfiles);
  cbTestingOptions = fileList("cbTestingOptions", this);
  lblTestingOptions = named(new QLabel(QStringLiteral("QEX &Test Options:"), this), "lblTestingOptions");
  lblTestingOptions->setBuddy(cbTestingOptions);
  chkAutoStop = named(new QCheckBox(QStringLiteral("Stop Between Examinees"), this), "chkAutoStop");
  btnStart = named(new QPushButton(QStringLiteral("&Start"), this), "btnStart");
  btnHide = named(new QPushButton(QStringLiteral("&Minimize"), this), "btnHide");
  btnClose = named(new QPushButton(QStringLiteral("&Close"), this), "btnClose");
  StatusBar1 = named(new QLabel(this), "StatusBar1");
  StatusBar1->setFrameShape(QFrame::StyledPanel);
  StatusBar1->setFrameShadow(QFrame::Sunken);
  StatusBar1->setContentsMargins(4, 1, 4, 1);

  auto* lists = new QGridLayout;
  lists->addWidget(lblBranchingProfiles, 0, 0);
  lists->addWidget(cbBranchingProfiles, 0, 1);
  lists->addWidget(lblTestingOptions, 1, 0);
  lists->addWidget(cbTestingOptions, 1, 1);
  // Only the combo box column stretches, so the labels keep their natural width.
  lists->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  // The leading stretch pushes the three buttons to the right edge.
  buttons->addStretch(1);
  buttons->addWidget(btnStart);
  buttons->addWidget(btnHide);
  buttons->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 4);
  layout->addWidget(lblAutoPost);
  layout->addSpacing(6);
  layout->addLayout(lists);
  layout->addWidget(chkAutoStop);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar1);

  connect(cbBranchingProfiles, &QComboBox::currentIndexChanged, this, &TAutoPostPanel::selectionChanged);
  connect(cbTestingOptions, &QComboBox::currentIndexChanged, this, &TAutoPostPanel::selectionChanged);
  // The idle texts are set before adjustSize, so the first size fits "Start" and "Inactive".
  showPolling(false);
  adjustSize();
}

// The blockers keep clear, addItems and the index reset from emitting selectionChanged. Both lists
// end with no selection, so selectedProfile and selectedOptions return empty text and bothSelected
// is false until selectProfile or selectOptions picks an entry.
void TAutoPostPanel::setLists(const QStringList& profiles, const QStringList& options) {
  const QSignalBlocker profileBlock(cbBranchingProfiles);
  const QSignalBlocker optionsBlock(cbTestingOptions);
  cbBranchingProfiles->clear();
  cbBranchingProfiles->addItems(profiles);
  cbBranchingProfiles->setCurrentIndex(-1);
  cbTestingOptions->clear();
  cbTestingOptions->addItems(options);
  cbTestingOptions->setCurrentIndex(-1);
}

bool TAutoPostPanel::selectProfile(const QString& name) { return selectEntry(cbBranchingProfiles, name); }

bool TAutoPostPanel::selectOptions(const QString& name) { return selectEntry(cbTestingOptions, name); }

QString TAutoPostPanel::selectedProfile() const { return cbBranchingProfiles->currentText(); }

QString TAutoPostPanel::selectedOptions() const { return cbTestingOptions->currentText(); }

bool TAutoPostPanel::stopBetweenExaminees() const { return chkAutoStop->isChecked(); }

void TAutoPostPanel::setStopBetweenExaminees(bool on) { chkAutoStop->setChecked(on); }

// While polling, the lists and their labels are disabled so the profile and options cannot change
// mid-run, and Minimize is enabled only while polling. The enabled state of btnStart is not
// touched here.
void TAutoPostPanel::showPolling(bool polling) {
  btnStart->setText(polling ? QStringLiteral("&Stop") : QStringLiteral("&Start"));
  btnHide->setEnabled(polling);
  StatusBar1->setText(polling ? QStringLiteral("Active") : QStringLiteral("Inactive"));
  // The casts give the initializer list one element type.
  for (QWidget* w : {static_cast<QWidget*>(cbBranchingProfiles), static_cast<QWidget*>(cbTestingOptions),
                     static_cast<QWidget*>(lblBranchingProfiles), static_cast<QWidget*>(lblTestingOptions)})
    w->setEnabled(!polling);
}

void TAutoPostPanel::setStartEnabled(bool enabled) { btnStart->setEnabled(enabled); }

}  // namespace autopost
