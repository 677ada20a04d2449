/*
 * Runs the tests of a visit's branching profile through one shared SessionState. A static table
 * maps test file names to an engine, kind and message page, and DispatchEntryFor falls back to the
 * item engine by catalogue number. TestLoop::run reads what the open session already holds, sends
 * any unsent data, and finds where to start. For each position, fileAt picks a file, givePosition
 * fills TestFile, TestNumber, TestCode, TestTime and TestLabel, and dispatch hands the file to its
 * engine between the registration, message and sending steps. StationTestLoopSteps wires those
 * steps to the station's own functions, and RunTests builds a loop and runs it.
 */
#include "station/TestDispatch.h"

#include <QHash>

#include "core/MessageBoxes.h"
#include "core/screens/MessageScreen.h"
#include "delivery/CorrectTestForm.h"
#include "delivery/ItemTest.h"
#include "delivery/NuvikTest.h"
#include "delivery/PassageTest.h"
#include "delivery/WritingSample.h"
#include "intake/TestSelection.h"
#include "posting/ClosingRun.h"
#include "posting/EarlierRecords.h"
#include "core/QuestionTable.h"
#include "station/IntakeScreens.h"
#include "station/PlacementCondition.h"
#include "station/RegistrationStep.h"
#include "station/SessionDataSending.h"
#include "station/TestNotInstalled.h"

namespace station {
namespace {

// ProfileStatus values: a position whose status equals kChoiceGroup belongs to the group the
// examinee chooses one test from, and one equal to kConditional is given only when its placement
// condition holds.
const QString kChoiceGroup = QStringLiteral("1");
const QString kConditional = QStringLiteral("2");

// The QuestionnaireKind set for non-questionnaire tests and put back after each questionnaire and
// after the unsent-data step.
constexpr int kQuestionnaireAfterInventory = 3;
// Shown "before" only ahead of the run's first passage-engine test, and "after" once when the loop
// ends.
constexpr int kPassageMessage = 5;
// DispatchEntryFor gives catalogue numbers 1 to 49 that match no named row to the item engine.
constexpr int kLastItemTestNumber = 49;

// The tests given by name, each with its engine, kind and message page.
const QHash<QString, TestDispatchEntry>& namedTests() {
  // Built once, on the first call, by the immediately invoked lambda; C++ makes that
  // initialisation of a function-local static thread-safe.
  static const QHash<QString, TestDispatchEntry> table = [] {
    QHash<QString, TestDispatchEntry> t;
    t.insert(QStringLiteral("OBRUQUES"), {TestEngine::Questionnaire, 1, 3});
    t.insert(QStringLiteral("VRCAREER"), {TestEngine::Questionnaire, 2, 7});
    t.insert(QStringLiteral("KDWSTUDY"), {TestEngine::Questionnaire, 4, 7});
    const char* const bilingual[] = {"NUVIK1", "NUVIK2", "NUVIK3", "NUVIK4", "SPANISHA", "SPANISHB"};
    // The kind is the name's index in the array, so "NUVIK3" gets kind 2 with message page 6.
    for (int kind = 0; kind < 6; ++kind) t.insert(QLatin1String(bilingual[kind]), {TestEngine::Bilingual, kind, 6});
    const auto passage = [&t](const char* name, int kind) {
      t.insert(QLatin1String(name), {TestEngine::Passage, kind, kPassageMessage});
    };
    passage("RAVKRA", 0);
    passage("RAVKE1A", 2);
    passage("RAVKE2A", 4);
    // Indexed by the name's digit: "HOLMEPT0" gets kind 15 and "HOLMEPT1" gets kind 6.
    const int holmePlacementKinds[] = {15, 6, 8, 10, 7, 9, 11, 12, 13, 14};  // HOLMEPT0 ... HOLMEPT9
    for (int digit = 0; digit <= 9; ++digit)
      t.insert(QStringLiteral("HOLMEPT%1").arg(digit), {TestEngine::Passage, holmePlacementKinds[digit], kPassageMessage});
    // "HOLMESL1" to "HOLMESL6" get kinds 16 to 21, just ahead of kind 22 for "BOWRESLL".
    for (int n = 1; n <= 6; ++n)
      t.insert(QStringLiteral("HOLMESL%1").arg(n), {TestEngine::Passage, 15 + n, kPassageMessage});
    passage("BOWRESLL", 22);
    passage("BOWRRD01", 23);
    passage("BOWRRD10", 24);
    // Message page 0, so showMessage shows nothing around the writing sample.
    t.insert(QStringLiteral("PROMPTS"), {TestEngine::WritingSample, 0, 0});
    return t;
  }();
  return table;
}

// One run of the loop: the positions of the profile and what carries from
// one position to the next.
class TestLoop {
 public:
  // Keeps references only, so the session, the steps and the catalogue must outlive run().
  TestLoop(core::SessionContext& session, const TestLoopSteps& steps, const core::TestCatalogue& catalogue)
      : m_state(session.state), m_steps(steps), m_catalogue(catalogue) {}

  void run() {
    // Reset so that, in this run, the first passage test gets the opening message and position 1.
    m_state.PassageTestCount = 0;
    const posting::OpenSessionTests resumed = m_steps.openSessionTests();
    m_over = resumed.over;
    // The unsent data of a test that is over go out before any test of this visit is given.
    if (!resumed.unsent.isEmpty()) sendUnsent(resumed.unsent);
    const int count = static_cast<int>(m_state.ProfileFiles.size());
    const int start = findResumePoint();
    int j = start;
    while (j < count) {
      givePosition(j, start);
      // The chooser's last selection is kept only when the examinee goes back to test selection,
      // so the chooser reopens on the earlier choice; otherwise it starts at 0.
      if (!m_state.ReturnToTestSelection) m_lastIndex = 0;
      // j is not advanced, so the same position is given again with m_groupFlag raised and the
      // chooser shown afresh.
      if (m_state.ReturnToTestSelection) {
        m_state.SessionGo = 1;
        m_state.ReturnToTestSelection = false;
        m_groupFlag = true;
      } else {
        ++j;
        if (m_state.SkipToNextTest) {
          m_state.SessionGo = 1;
          m_state.SkipToNextTest = false;
        } else if (m_state.CloseSession) {
          m_state.SessionPhase = 2;
          break;
        }
      }
      m_state.SessionPhase = 2;
    }
    // m_passageGiven is set by givePassage and kept across positions, so the passage "after" page
    // is shown once for the whole run.
    if (m_passageGiven) {
      showMessage(kPassageMessage, true);
      m_passageGiven = false;
    }
  }

 private:
  // Each step may set SessionGo to 0. Every later step, message and engine is then skipped until
  // the loop sets it back to 1.
  bool going() const { return m_state.SessionGo != 0; }

  // The first test that waits unfinished in the examinee's folder, else the
  // test after the last one that is over (the first of the profile when none
  // is), with the chooser offered afresh.
  int findResumePoint() {
    // m_groupFlag true means the next choice-group position offers the chooser.
    m_groupFlag = true;
    for (int i = 0; i < m_state.ProfileCodes.size(); ++i) {
      m_previousStatus = m_state.ProfileStatus.value(i);
      // The first position not over for which registration kind 2 answers true is resumed. If it
      // is a choice-group test, the flag stays down, so fileAt gives that test directly instead of
      // offering the chooser.
      if (!isOver(i) && m_steps.registration(2, m_state.ProfileCodes.value(i))) {
        m_groupFlag = m_previousStatus != kChoiceGroup;
        return i;
      }
    }
    // With no unfinished test, start is the index after the last position that is over. If
    // positions 0 and 2 of 4 are over, start is 3; if all are over, start equals the count and no
    // test is given.
    int start = 0;
    for (int i = 0; i < m_state.ProfileCodes.size(); ++i)
      if (isOver(i)) start = i + 1;
    return start;
  }

  bool isOver(int i) const { return m_over.contains(m_state.ProfileCodes.value(i)); }

  // The examinee chose a test of the choice group earlier and is done with it.
  bool choiceGroupOver() const {
    for (int i = 0; i < m_state.ProfileStatus.size(); ++i)
      if (m_state.ProfileStatus.at(i) == kChoiceGroup && isOver(i)) return true;
    return false;
  }

  // The station stopped after the test was over and before its data were all
  // sent: the rest goes now, as after the test (the sending leaves out what
  // went before).
  void sendUnsent(const QString& code) {
    // A code not in ProfileCodes gives indexOf -1, and value(-1) gives an empty file name.
    m_state.TestCode = code;
    m_state.TestFile = m_state.ProfileFiles.value(static_cast<int>(m_state.ProfileCodes.indexOf(code)));
    m_state.TestNumber = core::CatalogueNumber(m_catalogue, m_state.TestFile);
    const TestDispatchEntry entry = DispatchEntryFor(m_state.TestFile, m_state.TestNumber);
    // QuestionnaireKind is set as it would be during that test, so the sending step sees the same
    // kind, and it is put back afterwards.
    m_state.QuestionnaireKind = entry.engine == TestEngine::Questionnaire ? entry.kind : kQuestionnaireAfterInventory;
    if (going()) m_steps.send(core::SessionDataKind::TestData);
    m_state.QuestionnaireKind = kQuestionnaireAfterInventory;
  }

  // The file position j gives: the chosen test at the first place of a choice
  // group (or the chosen test being resumed), a conditional test that meets
  // its condition, any other test as it stands.
  QString fileAt(int j, int start) {
    const QString status = m_state.ProfileStatus.value(j);
    // m_previousStatus is written only here and in findResumePoint. Coming to a group position
    // from another status raises the flag, so the chooser is offered once. Later group positions
    // are skipped, except the resumed start position, which gives its own file.
    if (status == kChoiceGroup) {
      if (m_previousStatus != kChoiceGroup) m_groupFlag = true;
      m_previousStatus = kChoiceGroup;
      // If any choice-group test is already over, the whole group is skipped.
      if (m_groupFlag && choiceGroupOver()) {
        m_groupFlag = false;
        return QString();
      }
      if (m_groupFlag) {
        // An empty choice skips the position. A chosen file's code comes from its profile
        // position, and registration kind 3 runs for it.
        const QString chosen = m_steps.chooseTest(kChoiceGroup, m_lastIndex);
        m_state.SessionPhase = 3;
        if (!chosen.isEmpty()) {
          m_state.TestCode = m_state.ProfileCodes.value(static_cast<int>(m_state.ProfileFiles.indexOf(chosen)));
          m_steps.registration(3, m_state.TestCode);
        }
        m_groupFlag = false;
        return chosen;
      }
      return j == start ? m_state.ProfileFiles.value(j) : QString();
    }
    // Tests that are over are never given again. The placement condition is asked only while the
    // session is going.
    if (isOver(j)) return QString();
    if (status == kConditional)
      return going() && m_steps.placementCondition(m_state.BranchingProfileFile, m_state.ProfileCodes.value(j))
                 ? m_state.ProfileFiles.value(j)
                 : QString();
    return m_state.ProfileFiles.value(j);
  }

  void givePosition(int j, int start) {
    m_state.TestFile = fileAt(j, start);
    m_state.TestNumber = core::CatalogueNumber(m_catalogue, m_state.TestFile);
    // With no file, the code and label become empty and the time 0. A time that is not a number,
    // such as "x", also gives 0, while " 30 " gives 30.
    const int profileIndex = m_state.TestFile.isEmpty() ? -1 : static_cast<int>(m_state.ProfileFiles.indexOf(m_state.TestFile));
    m_state.TestCode = profileIndex < 0 ? QString() : m_state.ProfileCodes.value(profileIndex);
    m_state.TestTime = profileIndex < 0 ? 0 : m_state.ProfileTimes.value(profileIndex).trimmed().toInt();
    m_state.TestLabel = profileIndex < 0 ? QString() : m_state.ProfileLabels.value(profileIndex);
    if (going() && !m_state.TestFile.isEmpty()) dispatch(j);
  }

  void dispatch(int j) {
    const TestDispatchEntry entry = DispatchEntryFor(m_state.TestFile, m_state.TestNumber);
    // None returns silently. A test the station cannot give is reported before any registration
    // step, so no attempt is recorded.
    if (entry.engine == TestEngine::None) return;
    // Checked before the registration step: a test not given leaves no attempt.
    if (entry.engine == TestEngine::NotInstalled || !m_steps.canGive(entry.engine)) {
      ShowTestNotInstalled(m_state.TestFile);
      return;
    }
    switch (entry.engine) {
      case TestEngine::None:
      case TestEngine::NotInstalled:
        break;
      case TestEngine::Questionnaire:
        // The kind is in force only while the questionnaire screen runs.
        m_state.QuestionnaireKind = entry.kind;
        aroundTest(entry.message, m_steps.questionnaire);
        m_state.QuestionnaireKind = kQuestionnaireAfterInventory;
        break;
      case TestEngine::Item:
        m_state.QuestionnaireKind = kQuestionnaireAfterInventory;
        aroundTest(entry.message, m_steps.itemEngine);
        break;
      case TestEngine::Bilingual:
        giveBilingual(entry);
        break;
      case TestEngine::Passage:
        givePassage(entry);
        break;
      case TestEngine::WritingSample:
        giveWritingSample(j);
        break;
    }
  }

  // reg 1, message "before", the screen, message "after", send 1.
  void aroundTest(int message, const std::function<void()>& screen) {
    // Registration, "before" page, screen, "after" page, then send. Each later step is skipped
    // once SessionGo falls to 0.
    m_steps.registration(1, m_state.TestCode);
    showMessage(message, false);
    if (going()) screen();
    showMessage(message, true);
    if (going()) m_steps.send(core::SessionDataKind::TestData);
  }

  void giveBilingual(const TestDispatchEntry& entry) {
    m_steps.registration(1, m_state.TestCode);
    showMessage(entry.message, false);
    // If the session stops inside the bilingual engine, the loop closes it: nothing is sent, and
    // run breaks after this position. A stop before the engine only skips the engine.
    const bool wentIn = going();
    if (wentIn) m_steps.bilingualEngine(entry.kind);
    const bool droppedInTest = wentIn && !going();
    showMessage(entry.message, true);
    if (droppedInTest) {
      m_state.CloseSession = true;
      m_state.SessionGo = 0;
    } else if (going()) {
      m_steps.send(core::SessionDataKind::TestData);
    }
  }

  void givePassage(const TestDispatchEntry& entry) {
    m_steps.registration(1, m_state.TestCode);
    m_passageGiven = true;
    // Post-increment: the first passage test sees 0, so it shows the page and runs at position 1;
    // the second runs at position 2.
    if (m_state.PassageTestCount++ == 0) showMessage(kPassageMessage, false);
    if (going()) m_steps.passageEngine(entry.kind, m_state.PassageTestCount);
    if (going()) m_steps.send(core::SessionDataKind::TestData);
  }

  void giveWritingSample(int j) {
    m_state.SessionPhase = 4;
    bool whole = false;
    // The prompt number comes from ProfileNumberItems at this position. " 3" gives 3, and an empty
    // or non-numeric value gives 1.
    const int prompt = m_state.ProfileNumberItems.value(j).trimmed().toInt(&whole);
    if (going()) m_steps.registration(5, m_state.TestCode);
    if (going()) m_steps.writingSample(m_state.TestCode, whole ? prompt : 1);
    if (going()) m_steps.send(core::SessionDataKind::WritingSampleData);
  }

  void showMessage(int number, bool after) {
    // Page 0 means no page. Pages also need a going session and ShowMessages.
    if (number > 0 && going() && m_state.ShowMessages) m_steps.message(number, after);
  }

  core::SessionState& m_state;
  const TestLoopSteps& m_steps;
  const core::TestCatalogue& m_catalogue;
  bool m_groupFlag = true;
  QString m_previousStatus;
  // An index into the chooser's list of group tests, not into the profile.
  int m_lastIndex = 0;
  bool m_passageGiven = false;
  // Filled once by run() from openSessionTests and never changed afterwards.
  QStringList m_over;  // codes of the tests the open session is done with
};

}  // namespace

bool InventoryInstalled(const core::SessionState& state) {
  return core::QuestionTableExists({state.TestDir, state.TestFile, QString(), false});
}

TestDispatchEntry DispatchEntryFor(const QString& testFile, int catalogueNumber) {
  // An empty name yields the default entry, whose engine is None.
  if (testFile.isEmpty()) return {};
  const auto named = namedTests().constFind(testFile);
  // Named rows win over catalogue numbers. An unnamed file numbered 10 gives Item, kind 0, page 4;
  // one numbered 0 or 50 gives NotInstalled.
  if (named != namedTests().constEnd()) return *named;
  if (catalogueNumber >= 1 && catalogueNumber <= kLastItemTestNumber) return {TestEngine::Item, 0, 4};
  return {TestEngine::NotInstalled, 0, 0};
}

TestLoopSteps StationTestLoopSteps(core::SessionContext& session) {
  TestLoopSteps steps;
  // Every lambda captures the session by reference, so the steps must not outlive it.
  steps.registration = [&session](int kind, const QString& code) { return RunRegistrationStep(session, kind, code); };
  steps.openSessionTests = [&session] { return posting::ReadOpenSessionTests(session.state); };
  steps.send = [&session](core::SessionDataKind kind) { SendSessionData(session, kind); };
  steps.message = [&session](int number, bool after) {
    core::MessagePage page;
    page.kind = core::MessageScreenKind::TablePage;
    page.number = number;
    page.after = after;
    core::ShowMessageScreen(page, session);
  };
  steps.chooseTest = [&session](const QString& group, int& lastIndex) { return ChooseTestFromGroup(session, group, lastIndex); };
  steps.placementCondition = [&session](const QString& profile, const QString& code) {
    // The values come from every record of the period, not only this visit's.
    const auto gatherPeriod = [&session](int period) {
      // The session tables are emptied before each period's earlier records are gathered.
      posting::ClosingRun(session).EmptySessionTables();
      posting::GatherEarlierRecords(session.state, period);
    };
    return EvaluatePlacementCondition(session.state, profile, code, gatherPeriod);
  };
  steps.canGive = [&session](TestEngine engine) {
    if (engine == TestEngine::Questionnaire) return InventoryInstalled(session.state);
    if (engine == TestEngine::Passage) return delivery::PassageTestInstalled(session.state);
    if (engine == TestEngine::Bilingual) return delivery::NuvikTestInstalled(session.state);
    if (engine == TestEngine::WritingSample) return delivery::WritingSampleInstalled(session.state);
    // The item engine can give a test only when its content folder is not empty. None and
    // NotInstalled always answer false.
    return engine == TestEngine::Item && !delivery::ItemTestContentFolder(session.state).isEmpty();
  };
  steps.questionnaire = [&session] { ShowQuestionnaire(session); };
  steps.itemEngine = [&session] { delivery::RunItemTest(session); };
  steps.passageEngine = [&session](int kind, int position) { delivery::RunPassageTest(session, kind, position); };
  steps.bilingualEngine = [&session](int kind) { delivery::RunNuvikTest(session, kind); };
  steps.writingSample = [&session](const QString& code, int prompt) { delivery::RunWritingSample(session, code, prompt); };
  return steps;
}

QString ChooseTestFromGroup(core::SessionContext& session, const QString& groupStatus, int& lastIndex) {
  const core::SessionState& state = session.state;
  QStringList labels;
  QStringList files;
  // labels and files run in parallel in profile order, so the chosen index picks the matching
  // file.
  for (int i = 0; i < state.ProfileStatus.size(); ++i) {
    if (state.ProfileStatus.at(i) != groupStatus) continue;
    labels.append(state.ProfileLabels.value(i));
    files.append(state.ProfileFiles.value(i));
  }
  const auto confirm = [&state](const QString& label) { return delivery::ConfirmTestChoice(label, state); };
  const std::optional<int> chosen = intake::ShowTestSelection(session, labels, lastIndex, confirm);
  // With no choice, an empty name comes back and lastIndex is left as it was.
  if (!chosen) return {};
  lastIndex = *chosen;
  return files.value(*chosen);
}

void RunTests(core::SessionContext& session, const TestLoopSteps& steps, const core::TestCatalogue& catalogue) {
  TestLoop(session, steps, catalogue).run();
}

void RunTests(core::SessionContext& session) {
  // Item tests and TestNumber come from the catalogue in ExeTestDir.
  RunTests(session, StationTestLoopSteps(session), core::TestCatalogue::in(session.state.ExeTestDir));
}

}  // namespace station
