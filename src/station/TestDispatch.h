#pragma once
// The test loop of a visit: walks the tests of the branching profile in force,
// finds where this examinee starts or resumes, lets the examinee choose one
// test of the choice group, skips conditional tests whose placement condition
// fails, and hands each test to its engine with the message screens and the
// registration and data-sending steps around it.

#include <QString>
#include <functional>

#include "core/SessionContext.h"
#include "core/TestCatalogue.h"
#include "posting/OpenSessionTests.h"

namespace station {

enum class TestEngine { None, Questionnaire, Item, Bilingual, Passage, WritingSample, NotInstalled };

// The steps the loop sequences. The station's own are StationTestLoopSteps;
// tests replace them to watch the order of the steps.
struct TestLoopSteps {
  // The registration step of that kind (1 before a test, 2 "still to give?",
  // 3 retests of a chosen test, 5 before the writing sample).
  std::function<bool(int kind, const QString& testCode)> registration;
  // What the open session being resumed holds of its tests (the tests that
  // are over, the one whose data are still to be sent).
  std::function<posting::OpenSessionTests()> openSessionTests;
  // The data-sending step: the test's data after a test, the writing sample after it.
  std::function<void(core::SessionDataKind kind)> send;
  // Message page `number`, "after" or "before", when the college switched it on.
  std::function<void(int number, bool after)> message;
  // The choice-group chooser: ChooseTestFromGroup.
  std::function<QString(const QString& groupStatus, int& lastIndex)> chooseTest;
  // Whether the conditional test `testCode` of the profile is to be given.
  std::function<bool(const QString& profileFile, const QString& testCode)> placementCondition;
  // The questionnaire screen of QuestionnaireKind (the inventories).
  std::function<void()> questionnaire;
  // Whether the station can give the current test on that engine: the engine
  // is part of this version and the test's content is installed. A test it
  // cannot give is reported and leaves no record of an attempt.
  std::function<bool(TestEngine engine)> canGive;
  // The item engine on the current test.
  std::function<void()> itemEngine;
  std::function<void(int kind)> bilingualEngine;
  // position: 1 for the session's first passage-engine test.
  std::function<void(int kind, int position)> passageEngine;
  std::function<void(const QString& testCode, int promptNumber)> writingSample;
};

// The station's steps: the registration and data-sending steps, the message
// screens, the chooser, the placement conditions and the engines.
TestLoopSteps StationTestLoopSteps(core::SessionContext& session);

// The test loop of the branching profile in force (choice groups, conditions,
// engines, the registration and data-sending steps around each test). A
// resumed visit first sends what is unsent of a test that is over, and gives
// no test again that is over: it goes on at the test waiting unfinished, else
// after the last test that is over. Called
// by the driver at its test step. Honours ReturnToTestSelection, SkipToNextTest
// and CloseSession as the administrator exit leaves them.
void RunTests(core::SessionContext& session);
// The same loop over given steps and catalogue (TestNumber and the item tests
// come from the catalogue).
void RunTests(core::SessionContext& session, const TestLoopSteps& steps, const core::TestCatalogue& catalogue);

// Offers the profile tests whose status equals groupStatus on the test-choice
// screen, with lastIndex selected; answers the chosen test's file name ("" when
// none was chosen) and leaves the chosen position in lastIndex.
QString ChooseTestFromGroup(core::SessionContext& session, const QString& groupStatus, int& lastIndex);

// The engine that gives a test file by name, as the dispatch table knows it.
struct TestDispatchEntry {
  TestEngine engine = TestEngine::None;
  int kind = 0;               // engine kind (passage, bilingual); QuestionnaireKind for the inventories
  int message = 0;            // message page around the test; 0 none
};
// "" gives None; a name of no row and no item test (catalogue number 1-49) NotInstalled.
TestDispatchEntry DispatchEntryFor(const QString& testFile, int catalogueNumber);

// Whether the question table of the inventory in TestFile lies in TestDir.
bool InventoryInstalled(const core::SessionState& state);

}  // namespace station
