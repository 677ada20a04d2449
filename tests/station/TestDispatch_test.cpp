// The test loop over recorded steps: where it starts, what each position
// gives, the steps around each engine and the administrator's recovery flags.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ScriptedInteraction.h"
#include "core/SessionContext.h"
#include "core/TemporaryDrives.h"
#include "core/TestCatalogue.h"
#include "station/TestDispatch.h"
#include "station/TestNotInstalled.h"

namespace {

using station::TestDispatchEntry;
using station::TestEngine;

// One profile row as the loop reads it. `status` is "0" for a plain test, "1" for a member of a
// choice group and "2" for a conditional test, as the tests below use them. `numberItems` stays
// "20" except in the writing-sample test, where it becomes the prompt.
struct ProfileEntry {
  QString file;
  QString code;
  QString status;
  QString label;
  QString numberItems = QStringLiteral("20");
};

// Replaces every step of the test loop with a lambda that writes one line to `log` and answers
// from the fixture's lists. Each test fills those lists, calls `setProfile` and `run`, then
// compares the log or `state`. Because the lambdas capture `this`, they read `state` as it stands
// when the loop calls them.
class TestDispatchLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The catalogue numbers its three entries 1, 2 and 3 in this order. That is where the test
    // numbers in the engine lines come from: "item EAD Elementary Algebra 2" carries EA50C86's
    // number 2.
    const QString catalogueFile = folder.filePath(QStringLiteral("CATALOG.INI"));
    int number = 0;
    for (const char* name : {"AR40S01", "EA50C86", "IA45C91"})
      core::TestCatalogue::writeEntry(catalogueFile, ++number,
                                      {{core::TestCatalogue::FullTitle, QStringLiteral("Test %1").arg(number)},
                                       {core::TestCatalogue::ContentTable, QLatin1String(name)}});
    catalogue = core::TestCatalogue::load(catalogueFile);
    // These defaults show up in the expected logs. The message pages appear because of the first
    // setting, items run at "phase 2", and the profile file appears in every "condition" line.
    state.ShowMessages = true;
    state.SessionPhase = 2;
    state.BranchingProfileFile = QStringLiteral("MATHCHOS.CPR");

    // Logs "reg<kind> <code>". It returns true only when asked with kind 2 about a code listed in
    // `unfinished`. The loop asks kind 2 for every profile code before giving anything, so this
    // answer is what makes it resume at a test.
    steps.registration = [this](int kind, const QString& code) {
      log << QStringLiteral("reg%1 %2").arg(kind).arg(code);
      return unfinished.contains(code) && kind == 2;
    };
    steps.openSessionTests = [this] { return openSession; };
    // Records the test code and questionnaire kind as they stand at each sending. This lets a test
    // check what kind a test was sent as.
    steps.send = [this](core::SessionDataKind kind) {
      log << QStringLiteral("send%1").arg(static_cast<int>(kind));
      sentAs << std::make_pair(state.TestCode, state.QuestionnaireKind);
    };
    steps.message = [this](int page, bool after) {
      log << QStringLiteral("msg%1 %2").arg(page).arg(after ? QStringLiteral("after") : QStringLiteral("before"));
    };
    // Logs the group and the position that came in. With no answers left it returns an empty file,
    // meaning nothing was chosen. Otherwise it writes the answer's position back through
    // `lastIndex`. This is why a second offer of the same group logs "at 1" after the answer {1,
    // EA50C86}.
    steps.chooseTest = [this](const QString& group, int& lastIndex) {
      log << QStringLiteral("choose %1 at %2").arg(group).arg(lastIndex);
      if (choices.isEmpty()) return QString();
      lastIndex = choices.first().first;
      return choices.takeFirst().second;
    };
    // Logs the branching profile file and the code. The condition holds only for codes listed in
    // `conditionsMet`.
    steps.placementCondition = [this](const QString& profile, const QString& code) {
      log << QStringLiteral("condition %1 %2").arg(profile, code);
      return conditionsMet.contains(code);
    };
    steps.questionnaire = [this] { engineRan(QStringLiteral("questionnaire %1").arg(state.QuestionnaireKind)); };
    // The station can give every engine except those listed in `missingEngines`.
    steps.canGive = [this](TestEngine engine) { return !missingEngines.contains(engine); };
    // Records the code, label, catalogue number and phase the loop set before starting the item
    // engine.
    steps.itemEngine = [this] {
      engineRan(QStringLiteral("item %1 %2 %3 phase %4")
                    .arg(state.TestCode, state.TestLabel)
                    .arg(state.TestNumber)
                    .arg(state.SessionPhase));
    };
    steps.bilingualEngine = [this](int kind) { engineRan(QStringLiteral("bilingual %1").arg(kind)); };
    steps.passageEngine = [this](int kind, int position) {
      engineRan(QStringLiteral("passage %1 at %2").arg(kind).arg(position));
    };
    steps.writingSample = [this](const QString& code, int prompt) {
      engineRan(QStringLiteral("writing %1 prompt %2 phase %3").arg(code).arg(prompt).arg(state.SessionPhase));
    };
  }

  // Appends one entry to each of the parallel profile lists, with the time fixed at "45". Because
  // it appends, a test that loops over cases resets `state` before calling it again.
  void setProfile(const QList<ProfileEntry>& entries) {
    for (const ProfileEntry& e : entries) {
      state.ProfileFiles << e.file;
      state.ProfileCodes << e.code;
      state.ProfileTimes << QStringLiteral("45");
      state.ProfileStatus << e.status;
      state.ProfileLabels << e.label;
      state.ProfileNumberItems << e.numberItems;
    }
  }

  // An engine run; the next planned interruption (if any) acts inside it.
  void engineRan(const QString& what) {
    // Engine runs are the only place an interruption acts. The first run takes the first entry,
    // the second run the second entry, and so on. A null entry uses up a run without changing
    // anything.
    log << what;
    if (interruptions.isEmpty()) return;
    const auto interrupt = interruptions.takeFirst();
    if (interrupt) interrupt(state);
  }

  // Tests read the outcome from `log`, `sentAs` and `state` after this returns.
  void run() { station::RunTests(session, steps, catalogue); }

  // Removes registrations, sendings and message pages from the log. What is left are the engine
  // runs and the chooser and condition lines, in order.
  QStringList engineRuns() const {
    QStringList runs;
    for (const QString& line : log)
      if (!line.startsWith(QLatin1String("reg")) && !line.startsWith(QLatin1String("send")) &&
          !line.startsWith(QLatin1String("msg")))
        runs << line;
    return runs;
  }

  // Holds the catalogue file that `SetUp` writes and then loads.
  QTemporaryDir folder;
  core::TestCatalogue catalogue;
  core::SessionState state;
  core::SessionContext session{state, {}};
  station::TestLoopSteps steps;
  QStringList log;
  QStringList unfinished;     // codes the registration step reports unfinished
  posting::OpenSessionTests openSession;  // what the open session holds of its tests
  QList<std::pair<QString, int>> sentAs;  // TestCode and QuestionnaireKind at each sending
  QList<TestEngine> missingEngines;  // engines the station cannot give tests on
  QStringList conditionsMet;  // codes whose condition holds
  QList<std::pair<int, QString>> choices;  // the chooser's answers: position and file
  QList<std::function<void(core::SessionState&)>> interruptions;  // one per engine run, in order
};

// Three plain item tests whose files are the catalogue's three entries, numbered 1 to 3.
const ProfileEntry kArd{QStringLiteral("AR40S01"), QStringLiteral("ARD"), QStringLiteral("0"), QStringLiteral("Algebra Readiness")};
const ProfileEntry kEad{QStringLiteral("EA50C86"), QStringLiteral("EAD"), QStringLiteral("0"), QStringLiteral("Elementary Algebra")};
const ProfileEntry kIad{QStringLiteral("IA45C91"), QStringLiteral("IAD"), QStringLiteral("0"), QStringLiteral("Intermediate Algebra")};

// Takes a copy so that the shared constants stay plain tests.
ProfileEntry withStatus(ProfileEntry entry, const char* status) {
  entry.status = QLatin1String(status);
  return entry;
}

TEST_F(TestDispatchLoop, ItemTestsRunInProfileOrderWithTheirStepsAndMessages) {
  setProfile({kArd, kEad});
  run();
  // The loop registers every code with kind 2 first. It then gives the tests in profile order,
  // each as: registration kind 1, page 4 before, the engine, page 4 after, sending kind 1.
  EXPECT_EQ(log, QStringList({"reg2 ARD", "reg2 EAD",                                                   //
                              "reg1 ARD", "msg4 before", "item ARD Algebra Readiness 1 phase 2", "msg4 after", "send1",  //
                              "reg1 EAD", "msg4 before", "item EAD Elementary Algebra 2 phase 2", "msg4 after", "send1"}));
  // After the loop the questionnaire kind reads 3, and the test time is 45, taken from the
  // profile's "45".
  EXPECT_EQ(state.QuestionnaireKind, 3);
  EXPECT_EQ(state.TestTime, 45);
}

TEST_F(TestDispatchLoop, MessagesOffShowNoPages) {
  state.ShowMessages = false;
  setProfile({kArd});
  run();
  // Without messages, each test is just registration, engine and sending.
  EXPECT_EQ(log, QStringList({"reg2 ARD", "reg1 ARD", "item ARD Algebra Readiness 1 phase 2", "send1"}));
}

TEST_F(TestDispatchLoop, AChoiceGroupOffersItsTestsAndGivesTheChosenOneAfterTheRetestCheck) {
  // ARD and EAD form one choice group and IAD is conditional. The chosen EAD is registered with
  // kind 3 before kind 1 and runs at phase 3. IAD's condition is then weighed, and IAD runs back
  // at phase 2.
  setProfile({withStatus(kArd, "1"), withStatus(kEad, "1"), withStatus(kIad, "2")});
  choices = {{1, kEad.file}};
  conditionsMet = {QStringLiteral("IAD")};
  run();
  EXPECT_EQ(log, QStringList({"reg2 ARD", "reg2 EAD", "reg2 IAD",  //
                              "choose 1 at 0", "reg3 EAD", "reg1 EAD", "msg4 before",
                              "item EAD Elementary Algebra 2 phase 3", "msg4 after", "send1",  //
                              "condition MATHCHOS.CPR IAD", "reg1 IAD", "msg4 before",
                              "item IAD Intermediate Algebra 3 phase 2", "msg4 after", "send1"}));
  // The phase raised for the chosen test is back to 2 at the end.
  EXPECT_EQ(state.SessionPhase, 2);
}

TEST_F(TestDispatchLoop, ReturnToTestSelectionOffersTheGroupAgainWithThePreviousChoiceSelected) {
  setProfile({withStatus(kArd, "1"), withStatus(kEad, "1"), kIad});
  // The second answer picks ARD once the group is offered again.
  choices = {{1, kEad.file}, {0, kArd.file}};
  // Acts in the first engine run only, the chosen EAD. It asks for the selection again and stops
  // the session.
  interruptions = {[](core::SessionState& s) {
    s.ReturnToTestSelection = true;
    s.SessionGo = 0;
  }};
  run();
  // The group is offered again with position 1 coming in, the first answer's position. The newly
  // chosen ARD then runs at phase 3, followed by IAD.
  EXPECT_EQ(engineRuns(), QStringList({"choose 1 at 0", "item EAD Elementary Algebra 2 phase 3",  //
                                       "choose 1 at 1", "item ARD Algebra Readiness 1 phase 3",
                                       "item IAD Intermediate Algebra 3 phase 2"}));
  // The loop restores `SessionGo` to 1 and clears the flag after acting on it.
  EXPECT_EQ(state.SessionGo, 1);
  EXPECT_FALSE(state.ReturnToTestSelection);
  // The interrupted test is neither followed by its page nor sent.
  const QStringList interrupted = log.mid(0, log.indexOf(QStringLiteral("choose 1 at 1")));
  EXPECT_FALSE(interrupted.contains(QStringLiteral("msg4 after")));
  EXPECT_FALSE(interrupted.contains(QStringLiteral("send1")));
}

TEST_F(TestDispatchLoop, ChoiceGroupSpreadOverTheProfileIsOfferedOnceAtItsFirstPlace) {
  // The group's members sit at positions 0 and 2 with IAD between them. The chooser is offered
  // once, and IAD still follows the chosen EAD.
  setProfile({withStatus(kArd, "1"), kIad, withStatus(kEad, "1")});
  choices = {{2, kEad.file}};
  run();
  EXPECT_EQ(engineRuns(), QStringList({"choose 1 at 0", "item EAD Elementary Algebra 2 phase 3",
                                       "item IAD Intermediate Algebra 3 phase 2"}));
}

TEST_F(TestDispatchLoop, NoChoiceGivesNothingAndSkipsTheRetestCheck) {
  setProfile({withStatus(kArd, "1"), withStatus(kEad, "1")});
  run();
  // With no answer, nothing is registered, given or sent, and no condition line follows. The loop
  // leaves no test file and a test number of 0 in `state`.
  EXPECT_EQ(log, QStringList({"reg2 ARD", "reg2 EAD", "choose 1 at 0"}));
  EXPECT_TRUE(state.TestFile.isEmpty());
  EXPECT_EQ(state.TestNumber, 0);
}

TEST_F(TestDispatchLoop, AnExamineeInsideAChosenTestResumesItWithoutTheChooser) {
  setProfile({withStatus(kArd, "1"), withStatus(kEad, "1"), kIad});
  // EAD is a member of the group and reports unfinished. It runs without the chooser and at phase
  // 2, not the phase 3 a fresh choice gets.
  unfinished = {QStringLiteral("EAD")};
  run();
  EXPECT_EQ(log.mid(0, 2), QStringList({"reg2 ARD", "reg2 EAD"}));
  EXPECT_EQ(engineRuns(), QStringList({"item EAD Elementary Algebra 2 phase 2", "item IAD Intermediate Algebra 3 phase 2"}));
}

TEST_F(TestDispatchLoop, ResumingAfterTheChoiceGroupStartsAtTheUnfinishedTest) {
  setProfile({withStatus(kArd, "1"), withStatus(kEad, "1"), kIad});
  // IAD comes after the group and reports unfinished. The loop starts at IAD and offers neither
  // the group nor its members.
  unfinished = {QStringLiteral("IAD")};
  run();
  EXPECT_EQ(engineRuns(), QStringList({"item IAD Intermediate Algebra 3 phase 2"}));
}

TEST_F(TestDispatchLoop, NothingWaitingAndNothingOverStartsAgainAtTheFirstTest) {
  setProfile({kArd, withStatus(kEad, "1"), withStatus(kIad, "1")});
  // With no open session and nothing unfinished, the loop starts at ARD and reaches the group
  // after it.
  choices = {{0, kEad.file}};
  run();
  EXPECT_EQ(engineRuns(), QStringList({"item ARD Algebra Readiness 1 phase 2", "choose 1 at 0",
                                       "item EAD Elementary Algebra 2 phase 3"}));
}

// ---- A resumed visit and the tests its open session is done with ----

TEST_F(TestDispatchLoop, AResumedVisitGoesOnAfterTheTestsThatAreOverAndGivesNoneAgain) {
  // The conditional IAD, used by the case whose open session already counts it as over.
  const ProfileEntry conditional = withStatus(kIad, "2");
  const struct {
    const char* name;
    QList<ProfileEntry> profile;
    QStringList over;
    QStringList unfinished;
    QStringList engineRuns;
  } cases[] = {
      {"the first of three over", {kArd, kEad, kIad}, {"ARD"}, {},
       {"item EAD Elementary Algebra 2 phase 2", "item IAD Intermediate Algebra 3 phase 2"}},
      {"all over", {kArd, kEad, kIad}, {"ARD", "EAD", "IAD"}, {}, {}},
      {"a test before the last over is not gone back to", {kArd, kEad, kIad}, {"EAD"}, {},
       {"item IAD Intermediate Algebra 3 phase 2"}},
      {"the chosen test of the group over: no chooser", {kIad, withStatus(kArd, "1"), withStatus(kEad, "1")}, {"EAD"},
       {"IAD"}, {"item IAD Intermediate Algebra 3 phase 2"}},
      {"a conditional test over is not weighed again", {kArd, conditional}, {"IAD"}, {}, {}},
      {"the test waiting unfinished comes first", {kArd, kEad, kIad}, {"ARD"}, {"EAD"},
       {"item EAD Elementary Algebra 2 phase 2", "item IAD Intermediate Algebra 3 phase 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from a fresh state, because `setProfile` appends. `SessionGo` is set to 1
    // to mark a resumed visit.
    state = core::SessionState();
    state.ShowMessages = true;
    state.SessionPhase = 2;
    state.SessionGo = 1;
    log.clear();
    setProfile(c.profile);
    // Lists the tests that are over and leaves nothing waiting to be sent.
    openSession = {c.over, QString()};
    unfinished = c.unfinished;
    // IAD's condition would hold, yet no case may log a "condition" line. An IAD that is over, or
    // that comes after a test that is over, is not weighed.
    conditionsMet = {QStringLiteral("IAD")};
    run();
    EXPECT_EQ(engineRuns(), c.engineRuns);
    // Exactly one sending follows each engine run, so a test that is over is never sent again.
    EXPECT_EQ(log.filter(QStringLiteral("send")).size(), c.engineRuns.size());
    EXPECT_TRUE(log.filter(QStringLiteral("condition")).isEmpty());
  }
}

TEST_F(TestDispatchLoop, TheTestStillToSendIsSentFirstAsItsKindAndNotGivenAgain) {
  // CAR is the career survey. The dispatch table maps its file to the questionnaire engine with
  // kind 2.
  setProfile({kArd, {QStringLiteral("VRCAREER"), QStringLiteral("CAR"), QStringLiteral("0"), QStringLiteral("Career")},
              kIad});
  // The career survey's record still reads unfinished: the clock ended it.
  openSession = {{QStringLiteral("ARD"), QStringLiteral("CAR")}, QStringLiteral("CAR")};
  unfinished = {QStringLiteral("CAR")};
  run();
  ASSERT_FALSE(log.isEmpty());
  // CAR's sending comes before any registration line.
  EXPECT_EQ(log.first(), QStringLiteral("send1"));
  ASSERT_EQ(sentAs.size(), 2);
  // `sentAs.first()` is ("CAR", 2): the sending saw CAR's code and its questionnaire kind 2. The
  // second sending is IAD's.
  EXPECT_EQ(sentAs.first(), std::make_pair(QStringLiteral("CAR"), 2));
  EXPECT_EQ(engineRuns(), QStringList({"item IAD Intermediate Algebra 3 phase 2"}));
  // CAR reports unfinished, but its kind-2 registration is never logged and it is not given again.
  EXPECT_FALSE(log.contains(QStringLiteral("reg2 CAR")));
}

TEST_F(TestDispatchLoop, AConditionalTestIsGivenOnlyWhenItsConditionHolds) {
  for (const bool met : {false, true}) {
    SCOPED_TRACE(met);
    state = core::SessionState();
    state.ShowMessages = false;
    state.SessionPhase = 2;
    state.BranchingProfileFile = QStringLiteral("MATHCHOS.CPR");
    log.clear();
    // The first pass runs with the condition failing and the second with it holding.
    conditionsMet = met ? QStringList{QStringLiteral("IAD")} : QStringList{};
    setProfile({withStatus(kIad, "2")});
    run();
    if (met) {
      EXPECT_EQ(engineRuns(), QStringList({"condition MATHCHOS.CPR IAD", "item IAD Intermediate Algebra 3 phase 2"}));
    } else {
      EXPECT_EQ(engineRuns(), QStringList({"condition MATHCHOS.CPR IAD"}));
      // A failed condition leaves no test number or code set and no kind-1 registration.
      EXPECT_EQ(state.TestNumber, 0);
      EXPECT_TRUE(state.TestCode.isEmpty());
      EXPECT_FALSE(log.contains(QStringLiteral("reg1 IAD")));
    }
  }
}

TEST_F(TestDispatchLoop, AFileTheStationCannotGiveIsReportedAndTheLoopGoesOn) {
  // Collects the texts of the message boxes the loop shows.
  qex::testing::ScriptedInteraction boxes;
  // GEOMETRY is reported in a box naming its file. GEO gets no kind-1 registration and ARD is
  // still given.
  setProfile({{QStringLiteral("GEOMETRY"), QStringLiteral("GEO"), QStringLiteral("0"), QStringLiteral("Geometry")}, kArd});
  run();
  EXPECT_EQ(boxes.shownTexts(), QStringList({"File: GEOMETRY is not installed"}));
  EXPECT_FALSE(log.contains(QStringLiteral("reg1 GEO")));
  EXPECT_EQ(engineRuns(), QStringList({"item ARD Algebra Readiness 1 phase 2"}));
}

TEST_F(TestDispatchLoop, ATestTheStationCannotGiveOnItsEngineLeavesNoAttemptAndTheNextTestFollows) {
  qex::testing::ScriptedInteraction boxes;
  // The station cannot give passage tests. RAVKRA, which dispatches to the passage engine, is
  // reported the same way as a file that is not installed.
  missingEngines = {TestEngine::Passage};
  setProfile({{QStringLiteral("RAVKRA"), QStringLiteral("RCA"), QStringLiteral("0"), QStringLiteral("Reading")}, kArd});
  run();
  EXPECT_EQ(boxes.shownTexts(), QStringList({"File: RAVKRA is not installed"}));
  EXPECT_FALSE(log.contains(QStringLiteral("reg1 RCA"))) << log.join(QStringLiteral(" / ")).toStdString();
  // Only ARD's sending appears, so the reported test leaves no sending behind.
  EXPECT_EQ(log.count(QStringLiteral("send1")), 1) << "only the item test is sent";
  EXPECT_EQ(engineRuns(), QStringList({"item ARD Algebra Readiness 1 phase 2"}));
}

TEST_F(TestDispatchLoop, OnlyTheFirstPassageTestHasTheOpeningPageAndTheClosingPageComesAfterTheLastTest) {
  // RAVKRA and HOLMEPT4 are both passage tests, followed by an item test.
  setProfile({{QStringLiteral("RAVKRA"), QStringLiteral("RRA"), QStringLiteral("0"), QStringLiteral("Reading")},
              {QStringLiteral("HOLMEPT4"), QStringLiteral("HP4"), QStringLiteral("0"), QStringLiteral("Holmes")},
              kArd});
  run();
  // Page 5 comes before the first passage test only, and page 5 after comes once, at the very end,
  // after the item test. The passage engine gets the file's kind (RAVKRA 0, HOLMEPT4 7) and a
  // running count of passage tests, 1 then 2.
  EXPECT_EQ(log, QStringList({"reg2 RRA", "reg2 HP4", "reg2 ARD",                                            //
                              "reg1 RRA", "msg5 before", "passage 0 at 1", "send1",                         //
                              "reg1 HP4", "passage 7 at 2", "send1",                                        //
                              "reg1 ARD", "msg4 before", "item ARD Algebra Readiness 1 phase 2", "msg4 after", "send1",  //
                              "msg5 after"}));
  // The count stays at the number of passage tests given, 2.
  EXPECT_EQ(state.PassageTestCount, 2);
}

TEST_F(TestDispatchLoop, AQuitInsideTheBilingualEngineIsSentAndTheNextTestFollows) {
  setProfile({{QStringLiteral("NUVIK2"), QStringLiteral("NV2"), QStringLiteral("0"), QStringLiteral("Bilingual")}, kArd});
  run();
  // Skips the two kind-2 registrations. NV2 runs the bilingual engine with kind 1 between its two
  // page 6 messages and is sent.
  EXPECT_EQ(log.mid(2, 5), QStringList({"reg1 NV2", "msg6 before", "bilingual 1", "msg6 after", "send1"}));
  EXPECT_TRUE(engineRuns().contains(QStringLiteral("item ARD Algebra Readiness 1 phase 2")));
}

TEST_F(TestDispatchLoop, TheSessionStoppedInsideTheBilingualEngineClosesTheSession) {
  setProfile({{QStringLiteral("SPANISHB"), QStringLiteral("SPB"), QStringLiteral("0"), QStringLiteral("Spanish")}, kArd});
  // The only interruption stops the session inside SPB's bilingual run.
  interruptions = {[](core::SessionState& s) { s.SessionGo = 0; }};
  run();
  // Nothing follows the engine, neither page 6 after nor a sending, and ARD is never reached. The
  // loop marks the session for closing and leaves `SessionGo` at 0.
  EXPECT_EQ(log, QStringList({"reg2 SPB", "reg2 ARD", "reg1 SPB", "msg6 before", "bilingual 5"}));
  EXPECT_TRUE(state.CloseSession);
  EXPECT_EQ(state.SessionGo, 0);
}

TEST_F(TestDispatchLoop, SkipToNextTestGoesOnWithTheNextTest) {
  setProfile({kArd, kEad});
  // The interruption acts in ARD's run.
  interruptions = {[](core::SessionState& s) {
    s.SkipToNextTest = true;
    s.SessionGo = 0;
  }};
  run();
  EXPECT_EQ(engineRuns(), QStringList({"item ARD Algebra Readiness 1 phase 2", "item EAD Elementary Algebra 2 phase 2"}));
  // ARD is not sent before EAD starts. Both the skip flag and `SessionGo` are reset afterwards.
  EXPECT_FALSE(log.mid(0, log.indexOf(QStringLiteral("reg1 EAD"))).contains(QStringLiteral("send1")));
  EXPECT_FALSE(state.SkipToNextTest);
  EXPECT_EQ(state.SessionGo, 1);
}

TEST_F(TestDispatchLoop, CloseSessionLeavesTheLoop) {
  setProfile({kArd, kEad});
  // Acts in ARD's run. EAD never runs and `SessionGo` stays 0.
  interruptions = {[](core::SessionState& s) {
    s.CloseSession = true;
    s.SessionGo = 0;
  }};
  run();
  EXPECT_EQ(engineRuns(), QStringList({"item ARD Algebra Readiness 1 phase 2"}));
  EXPECT_EQ(state.SessionGo, 0);
}

TEST_F(TestDispatchLoop, TheWritingSampleTakesItsPromptFromTheNumberOfItems) {
  const struct {
    const char* numberItems;
    int prompt;
  } cases[] = {{"3", 3}, {"", 1}, {"two", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.numberItems);
    state = core::SessionState();
    log.clear();
    setProfile({{QStringLiteral("PROMPTS"), QStringLiteral("WRI"), QStringLiteral("0"), QStringLiteral("Essay"),
                 QLatin1String(c.numberItems)}});
    run();
    // The writing sample registers and is sent with kind 5. It runs at phase 4, and the expected
    // log holds no message pages.
    EXPECT_EQ(log, QStringList({"reg2 WRI", "reg5 WRI", QStringLiteral("writing WRI prompt %1 phase 4").arg(c.prompt), "send5"}));
    // The phase goes back to 2 once the sample is done.
    EXPECT_EQ(state.SessionPhase, 2);
  }
}

TEST_F(TestDispatchLoop, InventoriesRunTheQuestionnaireOfTheirKindBetweenTheirPages) {
  // Two inventories with different questionnaire kinds and different message pages.
  setProfile({{QStringLiteral("OBRUQUES"), QStringLiteral("OBR"), QStringLiteral("0"), QStringLiteral("Inventory")},
              {QStringLiteral("KDWSTUDY"), QStringLiteral("KDW"), QStringLiteral("0"), QStringLiteral("Study skills")}});
  run();
  // OBR runs questionnaire kind 1 between page 3 messages, and KDW runs kind 4 between page 7
  // messages.
  EXPECT_EQ(log, QStringList({"reg2 OBR", "reg2 KDW",                                                  //
                              "reg1 OBR", "msg3 before", "questionnaire 1", "msg3 after", "send1",  //
                              "reg1 KDW", "msg7 before", "questionnaire 4", "msg7 after", "send1"}));
  // The questionnaire kind reads 3 after the loop, as it does after item tests.
  EXPECT_EQ(state.QuestionnaireKind, 3);
}

TEST(TestDispatchTable, NamesAndCatalogueNumbersChooseTheEngine) {
  const struct {
    const char* file;
    int number;
    TestEngine engine;
    int kind;
  } cases[] = {
      {"", 0, TestEngine::None, 0},
      {"VRCAREER", 0, TestEngine::Questionnaire, 2},
      {"AR40S01", 1, TestEngine::Item, 0},
      {"IA45C91", 49, TestEngine::Item, 0},
      {"CATALOG50", 50, TestEngine::NotInstalled, 0},
      {"NUVIK1", 91, TestEngine::Bilingual, 0},
      {"NUVIK4", 94, TestEngine::Bilingual, 3},
      {"SPANISHA", 95, TestEngine::Bilingual, 4},
      {"RAVKE1A", 52, TestEngine::Passage, 2},
      {"RAVKE2A", 53, TestEngine::Passage, 4},
      {"HOLMEPT1", 0, TestEngine::Passage, 6},
      {"HOLMEPT2", 0, TestEngine::Passage, 8},
      {"HOLMEPT3", 0, TestEngine::Passage, 10},
      {"HOLMEPT5", 0, TestEngine::Passage, 9},
      {"HOLMEPT6", 0, TestEngine::Passage, 11},
      {"HOLMEPT9", 0, TestEngine::Passage, 14},
      {"HOLMEPT0", 0, TestEngine::Passage, 15},
      {"HOLMESL1", 0, TestEngine::Passage, 16},
      {"HOLMESL6", 0, TestEngine::Passage, 21},
      {"BOWRESLL", 0, TestEngine::Passage, 22},
      {"BOWRRD10", 0, TestEngine::Passage, 24},
      {"PROMPTS", 80, TestEngine::WritingSample, 0},
      {"holmept1", 0, TestEngine::NotInstalled, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const TestDispatchEntry entry = station::DispatchEntryFor(QLatin1String(c.file), c.number);
    EXPECT_EQ(entry.engine, c.engine);
    EXPECT_EQ(entry.kind, c.kind);
  }
}

// The station's own check: only tests and inventories whose content table
// (the writing sample: its prompt table) is there.
TEST(StationTestLoopSteps, OnlyInstalledTestsCanBeGiven) {
  // Serves the files the station's own steps look for, written under the derived test folder
  // QEX/ZOLTTEST.
  core::testing::TemporaryDrives drives;
  core::SessionState state;
  state.ExeDir = state.WorkDir = QStringLiteral("C:\\QEX\\");
  // Derives the station's folders from the directories set just above. The files written next lie
  // in the test folder derived here.
  state.deriveFolders();
  drives.writeFile(QStringLiteral("QEX/ZOLTTEST/AR40S01.ADT"), "installed");
  // The lowercase extension still counts as installed, as the Questionnaire check for KDWSTUDY
  // shows.
  drives.writeFile(QStringLiteral("QEX/ZOLTTEST/KDWSTUDY.adt"), "installed");
  drives.writeFile(QStringLiteral("QEX/ZOLTTEST/RAVKRA.ADT"), "installed");
  drives.writeFile(QStringLiteral("QEX/ZOLTTEST/NUVIK1.DBF"), "installed");
  core::SessionContext session{state, {}};
  // The returned `canGive` reads `state.TestFile` when it is called. Each check below therefore
  // sets the file first and uses the engine it would dispatch to.
  const station::TestLoopSteps steps = station::StationTestLoopSteps(session);
  state.TestFile = QStringLiteral("AR40S01");
  EXPECT_TRUE(steps.canGive(TestEngine::Item));
  // The writing sample depends on its prompt table, not on the current test file. It becomes
  // givable as soon as Prompts.ADT is written.
  EXPECT_FALSE(steps.canGive(TestEngine::WritingSample)) << "its prompt table is missing";
  drives.writeFile(QStringLiteral("QEX/ZOLTTEST/Prompts.ADT"), "installed");
  EXPECT_TRUE(steps.canGive(TestEngine::WritingSample));
  // AR40S01 has no .DBF table, so the bilingual engine cannot give it. NUVIK1's .DBF table is
  // there.
  EXPECT_FALSE(steps.canGive(TestEngine::Bilingual)) << "its content table is missing";
  state.TestFile = QStringLiteral("NUVIK1");
  EXPECT_TRUE(steps.canGive(TestEngine::Bilingual));
  state.TestFile = QStringLiteral("RAVKRA");
  EXPECT_TRUE(steps.canGive(TestEngine::Passage));
  state.TestFile = QStringLiteral("HOLMEPT1");
  EXPECT_FALSE(steps.canGive(TestEngine::Passage)) << "its content table is missing";
  state.TestFile = QStringLiteral("EA50C86");
  EXPECT_FALSE(steps.canGive(TestEngine::Item)) << "its content table is missing";
  state.TestFile = QStringLiteral("KDWSTUDY");
  EXPECT_TRUE(steps.canGive(TestEngine::Questionnaire));
  state.TestFile = QStringLiteral("VRCAREER");
  EXPECT_FALSE(steps.canGive(TestEngine::Questionnaire)) << "its question table is missing";
}

}  // namespace
