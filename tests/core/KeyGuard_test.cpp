/*
 * Tests HandleExamineeKey, which refuses Alt and Print keys with warnings. On Ctrl+Shift+! it asks
 * for the administrator combination and then acts on the session. Each test scripts, through
 * onModal, what the combination dialog and the exit-options dialog do when they open, before
 * pressing the chord. ScriptedInteraction records message boxes and supplies queued answers.
 * Outcomes depend on SessionPhase and AdminExitMode: phases 2 and 3 lead to the exit options,
 * other phases ask to confirm termination, mode 2 asks Proceed?, and mode 3 releases the station
 * at once.
 */
#include "core/screens/KeyGuard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "ModalTesting.h"
#include "ScriptedInteraction.h"
#include "TemporaryDrives.h"
#include "core/SessionTermination.h"
#include "core/SsnHelpers.h"
#include "core/ZoltCptSettings.h"
#include "core/ZoltTaSettings.h"
#include "core/screens/PWForm.h"
#include "core/screens/TerminateTestForm.h"

namespace core {
namespace {

const QString kStored = QStringLiteral("2468");
const QString kMaster = QStringLiteral("13579");
const QString kSsn = QStringLiteral("123-45-6789");

using qex::testing::onModal;

// Fills the PassWord field of the next combination dialog and accepts it, or rejects it when ok is
// false.
void enterCombination(const QString& text, bool ok = true) {
  onModal<TPWForm>([text, ok](TPWForm& form) {
    form.findChild<QLineEdit*>(QStringLiteral("PassWord"))->setText(text);
    ok ? form.accept() : form.reject();
  });
}

// Checks the named radio button on the next exit-options dialog and accepts or rejects it. When
// returnEnabled is given, it first records whether rbChoice is enabled, before any choice is made.
void chooseExit(const char* option, bool ok = true, bool* returnEnabled = nullptr) {
  onModal<TTerminateTestForm>([option, ok, returnEnabled](TTerminateTestForm& form) {
    if (returnEnabled) *returnEnabled = form.findChild<QRadioButton*>(QStringLiteral("rbChoice"))->isEnabled();
    form.findChild<QRadioButton*>(QString::fromLatin1(option))->setChecked(true);
    ok ? form.accept() : form.reject();
  });
}

// The Windows virtual-key code is derived from the Qt key, and the last member is left default.
widgets::ExamineeKey key(int qtKey, Qt::KeyboardModifiers modifiers) {
  return {qtKey, modifiers, widgets::windowsVirtualKey(qtKey), {}};
}

const widgets::ExamineeKey kChord = key(Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier);

class KeyGuardTest : public ::testing::Test {
 protected:
  // The master combination reaches the code only through the value passed to TemporaryDrives,
  // while the stored one goes into the ZoltTa settings under WorkDir. NextExaminee and
  // ReenterLogin start true so tests can see which exits clear them.
  KeyGuardTest() : drives({{QStringLiteral("QEX_MASTER_COMBINATION"), kMaster}}) {
    drives.makeFolder("QEX/ZOLTOPEN");
    drives.makeFolder("ZOLTCPT");
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    state.StationDir = QStringLiteral("C:\\ZOLTCPT\\");
    state.deriveFolders();
    state.ExamineeSSN = kSsn;
    state.NextExaminee = true;
    state.ReenterLogin = true;
    ZoltTaSettings::in(state.WorkDir).setAdministratorCombination(kStored);
    // Each kind of session data the termination asks to send is recorded here rather than sent.
    context.termination.sendSessionData = [this](SessionDataKind kind) { sent.push_back(kind); };
  }

  bool press(const widgets::ExamineeKey& pressed) { return HandleExamineeKey(pressed, context); }

  testing::TemporaryDrives drives;
  qex::testing::ScriptedInteraction boxes;
  SessionState state;
  SessionContext context{state, {}};
  std::vector<SessionDataKind> sent;
};

// Both the stored combination and the master one with blanks around it open the exit options.
// Choosing rbContinue sets SkipToNextTest and stops the session with SessionGo 0. A wrong
// combination, an empty one, a longer one, or a cancelled dialog is still consumed (press returns
// true) but changes nothing and shows no box.
TEST_F(KeyGuardTest, StoredAndMasterCombinationsOpenTheExitOptionsAndAWrongOneDoesNothing) {
  state.SessionPhase = 2;
  for (const QString& combination : {kStored, QStringLiteral("  ") + kMaster + QStringLiteral(" ")}) {
    state.SessionGo = 1;
    state.SkipToNextTest = false;
    enterCombination(combination);
    chooseExit("rbContinue");
    EXPECT_TRUE(press(kChord));
    EXPECT_TRUE(state.SkipToNextTest) << combination.toStdString();
    EXPECT_EQ(state.SessionGo, 0);
  }
  state.SessionGo = 1;
  state.SkipToNextTest = false;
  for (const QString& wrong : {QStringLiteral("1234"), QString(), kStored + QStringLiteral("0")}) {
    enterCombination(wrong);
    EXPECT_TRUE(press(kChord));
  }
  enterCombination(kStored, false);
  EXPECT_TRUE(press(kChord));
  EXPECT_EQ(state.SessionGo, 1);
  EXPECT_FALSE(state.SkipToNextTest);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

// Holding Alt with the chord still counts as the chord. The combination dialog opens (given a
// wrong value here), and no Alt warning appears.
TEST_F(KeyGuardTest, ChordWithAltHeldStillOpensTheCombinationDialog) {
  state.SessionPhase = 0;
  enterCombination(QStringLiteral("wrong"));
  EXPECT_TRUE(press(key(Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)));
  EXPECT_TRUE(boxes.shown().isEmpty());
}

// Alt+F4, Alt, Print and Printer are each consumed and shown a Warning box, in press order. A
// plain letter or Ctrl+1 is passed on (false) with no box.
TEST_F(KeyGuardTest, AltAndPrintKeysAreRefusedWithTheirWarnings) {
  EXPECT_TRUE(press(key(Qt::Key_F4, Qt::AltModifier)));
  EXPECT_TRUE(press(key(Qt::Key_Alt, Qt::AltModifier)));
  EXPECT_TRUE(press(key(Qt::Key_Print, Qt::NoModifier)));
  EXPECT_TRUE(press(key(Qt::Key_Printer, Qt::NoModifier)));
  EXPECT_FALSE(press(key(Qt::Key_A, Qt::NoModifier)));
  EXPECT_FALSE(press(key(Qt::Key_1, Qt::ControlModifier)));
  EXPECT_EQ(boxes.shownTexts(), QStringList({"Alt is disabled", "Alt is disabled", "Print Screen is disabled",
                                             "Print Screen is disabled"}));
  for (const qex::testing::ShownMessage& shown : boxes.shown()) EXPECT_EQ(shown.request.kind, core::MessageKind::Warning);
}

struct ExitChoiceCase {
  const char* option;
  int phase;
  bool skip, close, returnToSelection;
};

// Each option sets only its own flag, SessionGo drops to 0, and NextExaminee stays true. None of
// these options sends session data.
TEST_F(KeyGuardTest, EachTestExitChoiceSetsItsFlags) {
  const ExitChoiceCase cases[] = {
      {"rbContinue", 2, true, false, false},
      {"rbClose", 2, false, true, false},
      {"rbClose", 3, false, true, false},
      {"rbChoice", 3, false, false, true},
  };
  for (const ExitChoiceCase& c : cases) {
    state.SessionPhase = c.phase;
    state.SessionGo = 1;
    state.SkipToNextTest = state.CloseSession = state.ReturnToTestSelection = false;
    state.NextExaminee = true;
    enterCombination(kStored);
    chooseExit(c.option);
    press(kChord);
    SCOPED_TRACE(c.option);
    EXPECT_EQ(state.SessionGo, 0);
    EXPECT_EQ(state.SkipToNextTest, c.skip);
    EXPECT_EQ(state.CloseSession, c.close);
    EXPECT_EQ(state.ReturnToTestSelection, c.returnToSelection);
    EXPECT_TRUE(state.NextExaminee);
  }
  EXPECT_TRUE(sent.empty());
}

// enabled reports rbChoice's state as the dialog opened, before the attempted choice. The button
// is enabled only in phase 3.
TEST_F(KeyGuardTest, ReturnToTestSelectionOnlyForAChosenTest) {
  for (int phase : {2, 3}) {
    state.SessionPhase = phase;
    state.SessionGo = 1;
    state.ReturnToTestSelection = false;
    state.NextExaminee = true;
    bool enabled = true;
    enterCombination(kStored);
    chooseExit("rbChoice", true, &enabled);
    press(kChord);
    EXPECT_EQ(enabled, phase == 3);
    EXPECT_EQ(state.ReturnToTestSelection, phase == 3);
    // A greyed option cannot be chosen: OK then terminates (the default).
    EXPECT_EQ(state.NextExaminee, phase == 3);
  }
}

// Rejecting the exit options leaves SessionGo, CloseSession and NextExaminee as they were before
// the chord.
TEST_F(KeyGuardTest, CancelOfTheExitOptionsLeavesTheSessionAsItWas) {
  state.SessionPhase = 2;
  enterCombination(kStored);
  chooseExit("rbClose", false);
  press(kChord);
  EXPECT_EQ(state.SessionGo, 1);
  EXPECT_FALSE(state.CloseSession);
  EXPECT_TRUE(state.NextExaminee);
}

// The open-session folder is made first so its settings can be written there. Terminating in phase
// 3 sends TestData once, writes the SSN with CRLF to StdidOut.dat in the station folder, and
// clears NextExaminee and ReenterLogin. It also leaves StatusActiveForReview at 0 and calls
// endProgram.
TEST_F(KeyGuardTest, TerminateDuringATestSendsTestDataAndLeavesTheOpenSessionInactive) {
  const QString folder = QStringLiteral("QEX/ZOLTOPEN/") + OpenSessionFolderName(kSsn);
  drives.makeFolder(folder);
  ZoltCptSettings::in(state.OpenDir + OpenSessionFolderName(kSsn)).set(ZoltCptSettings::StatusActive, 1);
  bool ended = false;
  context.termination.endProgram = [&ended] { ended = true; };
  state.SessionPhase = 3;
  enterCombination(kMaster);
  chooseExit("rbTerminate");
  press(kChord);
  EXPECT_EQ(state.SessionGo, 0);
  EXPECT_FALSE(state.NextExaminee);
  EXPECT_FALSE(state.ReenterLogin);
  EXPECT_EQ(sent, std::vector<SessionDataKind>{SessionDataKind::TestData});
  EXPECT_EQ(ZoltCptSettings::in(state.OpenDir + OpenSessionFolderName(kSsn)).get(ZoltCptSettings::StatusActiveForReview),
            0);
  EXPECT_EQ(drives.readFile("ZOLTCPT/StdidOut.dat"), QByteArray("123-45-6789\r\n"));
  EXPECT_TRUE(ended);
}

struct OutsideTestCase {
  int phase;
  std::optional<SessionDataKind> data;
};

// Phases 0, 1 and 4 skip the exit options and ask "Terminate session?". No leaves SessionGo at 1,
// while Yes ends the session and clears NextExaminee. Phase 1 sends StudentData, phase 4
// WritingSampleData, and phase 0 nothing. sent is cleared per row because the fixture keeps it
// across the loop.
TEST_F(KeyGuardTest, OutsideATestTheAdministratorConfirmsTheTermination) {
  const OutsideTestCase cases[] = {{0, std::nullopt}, {1, SessionDataKind::StudentData},
                                   {4, SessionDataKind::WritingSampleData}};
  for (const OutsideTestCase& c : cases) {
    state.SessionPhase = c.phase;
    state.SessionGo = 1;
    state.NextExaminee = true;
    sent.clear();
    boxes.answerNext(core::MessageAnswer::No);
    enterCombination(kStored);
    press(kChord);
    EXPECT_EQ(state.SessionGo, 1);
    boxes.answerNext(core::MessageAnswer::Yes);
    enterCombination(kStored);
    press(kChord);
    EXPECT_EQ(state.SessionGo, 0);
    EXPECT_FALSE(state.NextExaminee);
    EXPECT_EQ(sent.empty(), !c.data);
    if (c.data) {
      EXPECT_EQ(sent, std::vector<SessionDataKind>{*c.data});
    }
  }
  EXPECT_EQ(boxes.shownTexts().value(0), QStringLiteral("Terminate session?"));
  // No open-session folder: nothing is written there.
  EXPECT_FALSE(QFileInfo::exists(drives.onC(QStringLiteral("QEX/ZOLTOPEN/") + OpenSessionFolderName(kSsn))));
}

// Mode 2 asks Proceed? with Yes, No and Cancel, and the queued answers are used in order. Cancel
// leaves AdminProceed false and the session running, and Yes sets AdminProceed. After the third
// answer, No, SessionGo is 0 while NextExaminee stays true.
TEST_F(KeyGuardTest, VerificationModeAsksProceed) {
  state.AdminExitMode = 2;
  boxes.answerNext(core::MessageAnswer::Cancel);
  boxes.answerNext(core::MessageAnswer::Yes);
  boxes.answerNext(core::MessageAnswer::No);
  for (int i = 0; i < 3; ++i) {
    enterCombination(kStored);
    press(kChord);
    if (i == 0) {
      EXPECT_FALSE(state.AdminProceed);
      EXPECT_EQ(state.SessionGo, 1);
    }
    if (i == 1) {
      EXPECT_TRUE(state.AdminProceed);
    }
  }
  EXPECT_EQ(state.SessionGo, 0);
  EXPECT_TRUE(state.NextExaminee);
  EXPECT_EQ(boxes.shownTexts(), QStringList({"Proceed?", "Proceed?", "Proceed?"}));
  EXPECT_EQ(boxes.shown().value(0).request.buttons, core::MessageButtons::YesNoCancel);
}

// Mode 3 needs only the combination: no box, no exit options and no data sent. Still, the session
// stops, and NextExaminee and ReenterLogin are cleared.
TEST_F(KeyGuardTest, AfterTestingTheCombinationReleasesTheStation) {
  state.AdminExitMode = 3;
  state.SessionPhase = 2;
  enterCombination(kStored);
  press(kChord);
  EXPECT_EQ(state.SessionGo, 0);
  EXPECT_FALSE(state.NextExaminee);
  EXPECT_FALSE(state.ReenterLogin);
  EXPECT_TRUE(boxes.shown().isEmpty());
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace core
