#include "core/screens/StartTestForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ScriptedInteraction.h"
#include "TemporaryDrives.h"
#include "core/SessionState.h"
#include "core/StartTestFormChoices.h"
#include "platform/ProfileFile.h"

namespace core {
namespace {

// Collects every item text of a combo box in list order, so a whole list can be compared with one
// QStringList.
QStringList items(const QComboBox* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts.append(list->itemText(i));
  return texts;
}

// Each test starts from a fresh drive: six empty files in QEX, a folder whose name ends in .CPR,
// an empty station folder, and a definitions file that gives B.CPR and MATH.CPR one test each.
class StartTestForm : public ::testing::Test {
 protected:
  StartTestForm() {
    // The files are empty because the lists depend only on their names; the mixed case of "a.pro"
    // and "x.OPT" exercises extension matching and sorting across case.
    for (const char* name : {"B.CPR", "a.pro", "MATH.CPR", "C.COP", "x.OPT", "NOTES.TXT"}) drives.writeFile(QStringLiteral("QEX/") + name, "");
    drives.makeFolder("QEX/FOLDER.CPR");
    drives.makeFolder("ZOLTCPT");
    // The form reads this CRLF ini file when OK is pressed, to check that the chosen profile gives
    // at least one test.
    drives.writeFile("QEX/ZOLTSET/ZOLTPros.ini",
                     "[B.CPR]\r\nNumber of Tests=1\r\nFile 1=MATH\r\n[MATH.CPR]\r\nNumber of Tests=1\r\nFile 1=MATH\r\n");
    // deriveFolders is called only after ExeDir, WorkDir and StationDir all point into the
    // temporary drive.
    state.ExeDir = state.WorkDir = "C:\\QEX\\";
    state.StationDir = "C:\\ZOLTCPT\\";
    state.deriveFolders();
  }

  // Builds a new ProfileFile on each call, so a test reads whatever the form has written to disk
  // by then.
  platform::ProfileFile stationCopy() const { return platform::ProfileFile(drives.onC("ZOLTCPT/ZOLTCPT.ini")); }

  // Members are constructed in declaration order, so the drive mapping exists before state and
  // boxes are built and is torn down after them.
  testing::TemporaryDrives drives;
  SessionState state;
  qex::testing::ScriptedInteraction boxes;
};

// With no saved section, both lists start with nothing selected (index -1) and the stop box starts
// checked.
TEST_F(StartTestForm, ListsTheDefinitionFilesOfWorkDirSortedAndTicksStopWhenItWasNeverSaved) {
  TStartTestForm form(state);
  EXPECT_EQ(form.windowTitle(), "Start Testing");
  EXPECT_EQ(form.findChild<QGroupBox*>()->title(), "&Options");
  const auto* stop = form.findChild<QCheckBox*>("CheckBox1");
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->text(), "&Stop Between Examinees");
  EXPECT_TRUE(stop->isChecked());
  const auto* profiles = form.findChild<QComboBox*>("cbBranchingProfiles");
  const auto* options = form.findChild<QComboBox*>("cbTestingOptions");
  ASSERT_NE(profiles, nullptr);
  ASSERT_NE(options, nullptr);
  // "a.pro" sorts before "B.CPR", so the order ignores case; FOLDER.CPR is a folder and NOTES.TXT
  // has another extension, so neither is listed.
  EXPECT_EQ(items(profiles), (QStringList{"a.pro", "B.CPR", "MATH.CPR"}));
  EXPECT_EQ(items(options), (QStringList{"C.COP", "x.OPT"}));
  EXPECT_EQ(profiles->currentIndex(), -1);
  EXPECT_EQ(options->currentIndex(), -1);
  EXPECT_EQ(profiles->maxVisibleItems(), 20);
  QStringList labels;
  for (const QLabel* label : form.findChildren<QLabel*>()) labels.append(label->text());
  EXPECT_TRUE(labels.contains("&Branching Profile:"));
  EXPECT_TRUE(labels.contains("&Test Options:"));
  EXPECT_EQ(form.findChild<QPushButton*>("btnOK")->text(), "&OK");
  EXPECT_EQ(form.findChild<QPushButton*>("btnCancel")->text(), "&Cancel");
}

// The saved "math.cpr" still selects the listed "MATH.CPR" although the case differs, while
// GONE.COP is not in the list, so the options list stays unselected.
TEST_F(StartTestForm, SelectsTheLastChoicesThatAreStillInWorkDir) {
  drives.writeFile("ZOLTCPT/ZOLTCPT.ini",
                   "[ZOLT Start Testing]\r\nStop=0\r\nBranching Profile=math.cpr\r\nTesting Options=GONE.COP\r\n");
  TStartTestForm form(state);
  EXPECT_FALSE(form.findChild<QCheckBox*>("CheckBox1")->isChecked());
  EXPECT_EQ(form.findChild<QComboBox*>("cbBranchingProfiles")->currentText(), "MATH.CPR");
  EXPECT_EQ(form.findChild<QComboBox*>("cbTestingOptions")->currentIndex(), -1);
}

TEST_F(StartTestForm, RefusesAMissingChoiceAndStaysOpenThenSavesTheChoices) {
  drives.writeFile("ZOLTCPT/ZOLTCPT.ini", "[Status]\r\nActive=1\r\n");
  TStartTestForm form(state);
  auto* profiles = form.findChild<QComboBox*>("cbBranchingProfiles");
  auto* options = form.findChild<QComboBox*>("cbTestingOptions");
  auto* stop = form.findChild<QCheckBox*>("CheckBox1");
  auto* ok = form.findChild<QPushButton*>("btnOK");
  QStringList stillOpen;
  // The first OK has nothing chosen, the second has only a profile and the third has both, so each
  // refusal can be observed before the next step.
  QTimer::singleShot(0, &form, [&] {
    ok->click();
    stillOpen.append(form.isVisible() ? "open" : "closed");
    // After each refusal the focus moves to the combo box whose choice was refused.
    stillOpen.append(form.focusWidget()->objectName());
    profiles->setCurrentText("B.CPR");
    ok->click();
    stillOpen.append(form.isVisible() ? "open" : "closed");
    stillOpen.append(form.focusWidget()->objectName());
    options->setCurrentText("x.OPT");
    stop->setChecked(false);
    ok->click();
  });
  // exec() returns Accepted only after the third click, because the first two OKs kept the dialog
  // open.
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_EQ(stillOpen, (QStringList{"open", "cbBranchingProfiles", "open", "cbTestingOptions"}));
  EXPECT_EQ(boxes.shownTexts(),
            (QStringList{"You must select a valid Branching Profile File", "You must select a valid Testing Option File"}));
  // Only the first box's kind is checked here; both texts are checked above.
  EXPECT_EQ(boxes.shown().first().request.kind, core::MessageKind::Error);
  // The entries come back in written order, and Stop is "0" because the box was cleared before the
  // last OK.
  EXPECT_EQ(stationCopy().readSection("ZOLT Start Testing"),
            (platform::ProfileFile::Entries{{"Stop", "0"}, {"Branching Profile", "B.CPR"}, {"Testing Options", "x.OPT"}}));
  EXPECT_EQ(stationCopy().readString("Status", "Active"), "1");
  EXPECT_EQ(state.SelectedBranchingProfile, "B.CPR");
  EXPECT_FALSE(state.StopBetweenExaminees);
  // Reading the choices back through ReadStartTestingChoices gives the same three values that were
  // written to the ini file.
  EXPECT_EQ(ReadStartTestingChoices(state.StationDir), (StartTestingChoices{false, "B.CPR", "x.OPT"}));
}

// A profile whose definition gives no test is told about before any examinee
// registers; one test among damaged counts or gaps is enough.
TEST_F(StartTestForm, AProfileThatGivesNoTestIsRefusedBeforeTheFirstExaminee) {
  struct Case {
    const char* name;
    QByteArray definitions;
    bool accepted;
  };
  // The first six definitions give B.CPR no usable test: the file is empty, holds unreadable
  // bytes, lacks the section, lacks a count, has a non-numeric count, or has only empty entries
  // and entries under another key. A File entry after a gap, or a huge count, still yields one
  // test.
  const Case cases[] = {
      {"an empty definitions file", QByteArray(), false},
      {"garbage", QByteArray("\x01\xFF garbage ]][[ =\r\n=Number of Tests\r\n", 32), false},
      {"no section for the profile", "[OTHER.CPR]\r\nNumber of Tests=1\r\nFile 1=MATH\r\n", false},
      {"no count", "[B.CPR]\r\nFile 1=MATH\r\n", false},
      {"a count that is not a number", "[B.CPR]\r\nNumber of Tests=three\r\nFile 1=MATH\r\n", false},
      {"empty entries only", "[B.CPR]\r\nNumber of Tests=2\r\nFile 1=\r\nCode 2=MA1\r\n", false},
      {"one test after a gap", "[B.CPR]\r\nNumber of Tests=2\r\nFile 2=MATH\r\n", true},
      {"a count beyond any profile", "[B.CPR]\r\nNumber of Tests=100000\r\nFile 1=MATH\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the definitions file before its form is built, so the check at OK sees
    // only that case's text.
    drives.writeFile("QEX/ZOLTSET/ZOLTPros.ini", c.definitions);
    const qsizetype shownBefore = boxes.shown().size();
    TStartTestForm form(state);
    form.findChild<QComboBox*>("cbBranchingProfiles")->setCurrentText("B.CPR");
    form.findChild<QComboBox*>("cbTestingOptions")->setCurrentText("C.COP");
    bool openAfterOk = false;
    QString focus;
    QTimer::singleShot(0, &form, [&] {
      form.findChild<QPushButton*>("btnOK")->click();
      openAfterOk = form.isVisible();
      // An accepted dialog has already closed, so there is no focus to read and no Cancel to
      // press.
      if (!openAfterOk) return;
      focus = form.focusWidget()->objectName();
      // Cancel ends the modal loop with Rejected for each refused case.
      form.findChild<QPushButton*>("btnCancel")->click();
    });
    EXPECT_EQ(form.exec(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(openAfterOk, !c.accepted);
    const QStringList shown = boxes.shownTexts().mid(shownBefore);
    if (c.accepted) {
      EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
      continue;
    }
    EXPECT_EQ(focus, "cbBranchingProfiles");
    ASSERT_EQ(shown, QStringList{ProfileWithoutTestsText("B.CPR")});
    EXPECT_TRUE(shown.first().contains("B.CPR gives no test"));
    // A refused profile saves nothing to the station's ini file.
    EXPECT_TRUE(stationCopy().readSection("ZOLT Start Testing").isEmpty()) << "nothing saved";
  }
}

// Cancel copies the stop box into state but leaves the earlier profile and the ini file untouched.
TEST_F(StartTestForm, CancelSavesNothingButTakesTheStopBox) {
  state.StopBetweenExaminees = true;
  state.SelectedBranchingProfile = "EARLIER.CPR";
  TStartTestForm form(state);
  form.findChild<QComboBox*>("cbBranchingProfiles")->setCurrentText("B.CPR");
  form.findChild<QComboBox*>("cbTestingOptions")->setCurrentText("C.COP");
  form.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
  QTimer::singleShot(0, &form, [&form] { form.findChild<QPushButton*>("btnCancel")->click(); });
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  EXPECT_FALSE(state.StopBetweenExaminees);
  EXPECT_EQ(state.SelectedBranchingProfile, "EARLIER.CPR");
  EXPECT_TRUE(stationCopy().readSection("ZOLT Start Testing").isEmpty());
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(StartTestForm, ChoicesThatCannotBeSavedKeepTheDialogOpen) {
  // The station folder does not exist on the temporary drive, so saving the choices fails; an
  // error box is shown, the dialog stays open and no profile reaches state.
  state.StationDir = "C:\\NOSTATION\\";
  TStartTestForm form(state);
  form.findChild<QComboBox*>("cbBranchingProfiles")->setCurrentText("B.CPR");
  form.findChild<QComboBox*>("cbTestingOptions")->setCurrentText("C.COP");
  bool openAfterOk = false;
  QTimer::singleShot(0, &form, [&] {
    form.findChild<QPushButton*>("btnOK")->click();
    openAfterOk = form.isVisible();
    form.findChild<QPushButton*>("btnCancel")->click();
  });
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  EXPECT_TRUE(openAfterOk);
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown().first().request.kind, core::MessageKind::Error);
  EXPECT_TRUE(state.SelectedBranchingProfile.isEmpty());
}

// showStartTestingDialog builds its own form, so the timer finds it through activeModalWidget; the
// call returns true only when OK ended the dialog.
TEST_F(StartTestForm, ShowStartTestingDialogAnswersWhetherItEndedWithOk) {
  drives.writeFile("ZOLTCPT/ZOLTCPT.ini", "[ZOLT Start Testing]\r\nBranching Profile=B.CPR\r\nTesting Options=C.COP\r\n");
  for (const char* button : {"btnOK", "btnCancel"}) {
    QTimer::singleShot(0, [button] {
      // The callback runs only once the modal loop is showing the form, so the active modal widget
      // is that form.
      auto* form = qobject_cast<TStartTestForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      form->findChild<QPushButton*>(button)->click();
    });
    EXPECT_EQ(showStartTestingDialog(state), QLatin1String(button) == "btnOK") << button;
  }
  // The saved section has no Stop key, so the box starts checked and stays checked after both
  // runs.
  EXPECT_TRUE(state.StopBetweenExaminees);
}

// A choice is acceptable when the file exists in the folder, as with ODD.TXT, or when its
// extension belongs to the kind; an empty name is never acceptable.
TEST(StartTestFormChoices, AChoiceIsRefusedOnlyWhenMissingAndWithoutTheKindsExtension) {
  ::core::testing::TemporaryDrives drives;
  drives.writeFile("QEX/ODD.TXT", "");
  struct Case {
    const char* name;
    const DefinitionFileKind* kind;
    bool acceptable;
  };
  const Case cases[] = {
      {"", &kBranchingProfileFiles, false},
      {"ODD.TXT", &kBranchingProfileFiles, true},  // exists
      {"GONE.CPR", &kBranchingProfileFiles, true},
      {"GONE.PRO", &kBranchingProfileFiles, true},
      {"GONE.cpr", &kBranchingProfileFiles, false},  // the extension is compared in upper case
      {"GONE.COP", &kBranchingProfileFiles, false},
      {"GONE.COP", &kTestingOptionsFiles, true},
      {"GONE.OPT", &kTestingOptionsFiles, true},
      {"GONE.CPR", &kTestingOptionsFiles, false},
      {"", &kTestingOptionsFiles, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsAcceptableDefinitionChoice("C:\\QEX\\", c.name, *c.kind), c.acceptable) << c.name << " " << c.kind->extension;
}

}  // namespace
}  // namespace core
