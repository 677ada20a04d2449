/*
 * Builds the Start Testing dialog: a stop-between-examinees option and two lists of the
 * branching-profile and testing-options files in WorkDir. The constructor preselects the choices
 * remembered in StationDir. On any close, done stores the checkbox in the session state. On OK it
 * also validates both lists, checks that the profile gives a test, and saves the choices. A
 * failing step keeps the dialog open with the focus on the list at fault, and
 * showStartTestingDialog answers whether OK got through.
 */
#include "core/screens/StartTestForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/MessageBoxes.h"
#include "core/SessionState.h"
#include "core/StartTestFormChoices.h"
#include "core/ZoltOptsSettings.h"
#include "platform/AtomicFile.h"
#include "widgets/OkCancelButtons.h"

namespace core {
namespace {

// An open list shows at most 20 entries before it scrolls.
constexpr int kVisibleRows = 20;

QComboBox* definitionList(const char* name, const QStringList& files, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setMaxVisibleItems(kVisibleRows);
  list->addItems(files);
  // No entry is chosen at first, so a list with nothing remembered starts blank and must be picked
  // before OK passes.
  list->setCurrentIndex(-1);
  return list;
}

// The list entry of a remembered name, when that file is still in WorkDir:
// the lists hold exactly the files there, so a remembered text is never used
// as a path of its own.
void selectRemembered(QComboBox* list, const QString& remembered) {
  const QString fileName = ZoltOptsSettings::sectionFor(remembered);
  // findText gives -1 when the file is gone, which leaves the list blank; MatchFixedString ignores
  // case, and an empty section name leaves the list untouched.
  if (!fileName.isEmpty()) list->setCurrentIndex(list->findText(fileName, Qt::MatchFixedString));
}

}  // namespace

TStartTestForm::TStartTestForm(SessionState& state, QWidget* parent)
    : QDialog(parent),
      m_state(state),
      CheckBox1(new QCheckBox(QStringLiteral("&Stop Between Examinees"), this)),
      cbBranchingProfiles(definitionList("cbBranchingProfiles", DefinitionFiles(state.WorkDir, kBranchingProfileFiles), this)),
      cbTestingOptions(definitionList("cbTestingOptions", DefinitionFiles(state.WorkDir, kTestingOptionsFiles), this)) {
  setObjectName(QStringLiteral("StartTestForm"));
  setWindowTitle(QStringLiteral("Start Testing"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* options = new QGroupBox(QStringLiteral("&Options"), this);
  options->setObjectName(QStringLiteral("gbOptions"));
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  // This default is overridden right away by selectLastChoices.
  CheckBox1->setChecked(true);
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(CheckBox1);

  auto* lists = new QFormLayout;
  auto* profileLabel = new QLabel(QStringLiteral("&Branching Profile:"), this);
  profileLabel->setObjectName(QStringLiteral("lblBranchingProfiles"));
  profileLabel->setBuddy(cbBranchingProfiles);
  auto* optionsLabel = new QLabel(QStringLiteral("&Test Options:"), this);
  optionsLabel->setObjectName(QStringLiteral("lblTestingOptions"));
  optionsLabel->setBuddy(cbTestingOptions);
  lists->addRow(profileLabel, cbBranchingProfiles);
  lists->addRow(optionsLabel, cbTestingOptions);

  QDialogButtonBox* buttons = widgets::makeOkCancelButtons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(options);
  layout->addLayout(lists);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  selectLastChoices();
}

void TStartTestForm::selectLastChoices() {
  const StartTestingChoices last = ReadStartTestingChoices(m_state.StationDir);
  // The remembered setting replaces the default check.
  CheckBox1->setChecked(last.stopBetweenExaminees);
  selectRemembered(cbBranchingProfiles, last.branchingProfile);
  selectRemembered(cbTestingOptions, last.testingOptions);
}

void TStartTestForm::done(int result) {
  // The checkbox is stored before the result is looked at, so Cancel records it too.
  m_state.StopBetweenExaminees = CheckBox1->isChecked();
  if (result == QDialog::Accepted) {
    // The checks run in order and stop at the first failure; e.g. a refused profile shows its
    // error and the options list is not checked.
    if (!acceptable(cbBranchingProfiles, kBranchingProfileFiles) || !acceptable(cbTestingOptions, kTestingOptionsFiles))
      return;
    if (!givesATest()) return;
    // The choices are saved only after every check has passed, so a refused OK leaves the saved
    // file as it was.
    if (!saveChoices()) return;
  }
  QDialog::done(result);
}

bool TStartTestForm::acceptable(QComboBox* list, const DefinitionFileKind& kind) {
  // Each file kind supplies its own error text, shown when the choice is refused.
  if (IsAcceptableDefinitionChoice(m_state.WorkDir, list->currentText(), kind)) return true;
  core::MessageBoxes::error(QString::fromLatin1(kind.invalidChoice));
  list->setFocus();
  return false;
}

// Told now rather than found at the first examinee, who would get no test.
bool TStartTestForm::givesATest() {
  if (ProfileGivesATest(m_state.SetDir, cbBranchingProfiles->currentText())) return true;
  core::MessageBoxes::error(ProfileWithoutTestsText(cbBranchingProfiles->currentText()));
  cbBranchingProfiles->setFocus();
  return false;
}

bool TStartTestForm::saveChoices() {
  const StartTestingChoices choices{CheckBox1->isChecked(), cbBranchingProfiles->currentText(), cbTestingOptions->currentText()};
  try {
    SaveStartTestingChoices(m_state.StationDir, choices);
  } catch (const platform::AtomicFileError& e) {
    // The examinees' options are found in that file: starting without it
    // would give them the defaults unnoticed.
    core::MessageBoxes::error(QString::fromLocal8Bit(e.what()));
    return false;
  }
  // The session's profile is set only after a successful save, so a failed save leaves it
  // unchanged.
  m_state.SelectedBranchingProfile = choices.branchingProfile;
  return true;
}

bool showStartTestingDialog(SessionState& state, QWidget* parent) {
  TStartTestForm form(state, parent);
  // Cancel or closing answers false, though the checkbox has already been stored in state.
  return form.exec() == QDialog::Accepted;
}

}  // namespace core
