#pragma once
// The station's session-wide values: folders, station mode, the examinee in
// progress, the flow flags every step and screen checks, the testing options
// and branching profile in force, and the current test. Member names are the
// ones the college's documentation and support staff use.
//
// One SessionState is owned by the main window and handed by reference to the
// screens and steps that read or set it; tests make their own.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace core {

struct SessionState {
  // Folders, each ending in a backslash (drive texts, see platform/DrivePath.h).
  QString ExeDir;
  QString WorkDir;
  QString StationDir;
  QString DataDir;     // WorkDir + "ZOLTDATA\"
  QString SetDir;      // WorkDir + "ZOLTSET\"
  QString TestDir;     // WorkDir + "ZOLTTEST\"
  QString ExeTestDir;  // ExeDir + "ZOLTTEST\"
  QString OpenDir;     // WorkDir + "ZOLTOPEN\"

  // Sets DataDir, SetDir, TestDir, OpenDir from WorkDir and ExeTestDir from ExeDir.
  void deriveFolders();

  // Station mode.
  bool RemoteMode = false;
  bool AutoPostMode = false;
  bool AutoPostActive = false;  // a download import is running: no re-entry
  bool MultiExamineeStation = false;
  bool LoginAtStation = false;
  bool RequireStationLogin = false;
  bool CptHandOver = false;
  QString CptFileName;
  bool UseWirmSetup = false;
  bool DisplayCptOptions = false;
  bool DisplayCompassOptions = false;
  bool DisplayClassDiagnosticsOptions = false;
  bool CompleteReporting = true;
  int RemoteTestingPeriod = 0;
  QString RemoteCollegeId;
  QString RemoteSetupSource;
  int OriginalScreenWidth = 0;
  int OriginalScreenHeight = 0;

  // The examinee in progress (fixed capacities; longer input is cut).
  QString ExamineeSSN;    // 11
  QString ExamineeID;     // 11
  QString LastName;       // 30
  QString FirstName;      // 20
  QString MiddleInitial;  // 1
  QString BirthDate;      // 10, mm/dd/yyyy
  QString CourseCode;     // 7
  QString MajorCode;      // 4
  QDate TestDate;
  int TestingPeriod = 0;

  // Session flow.
  int SessionGo = 1;  // 1 = carry on; whoever stops the visit clears it
  bool NextExaminee = false;
  bool StopBetweenExaminees = true;
  bool ReenterLogin = false;
  int SessionPhase = 0;   // 0 identification, 1 intake, 2 testing, 3 choice-group test, 4 writing sample
  int AdminExitMode = 0;  // 0 in a session, 3 once testing is over
  bool AdminProceed = false;
  bool ReturnToTestSelection = false;
  bool SkipToNextTest = false;
  bool CloseSession = false;
  bool ActiveElsewhere = false;
  bool NewRegistration = false;
  bool AddressDone = false;
  bool QuestionnaireDone = false;
  bool IdScreenDone = false;
  bool DisclosureDone = false;
  bool EmailDone = false;
  int QuestionnaireKind = 0;

  // NUVIK ATB settings of a remote station's profile, stored in the
  // registration record: SPECIAL4, SPECIAL8, SPECIAL6, SPECIAL3.
  bool NuvikAtbActive = false;
  QString AtbCollegeId;
  QString AtbTesterId;
  QString AtbChoices;
  QString AtbTestCode;

  // Screen switches (STDID.ini, ZOLT_TA.ini).
  bool ShowVerifyScreen = true;
  bool ShowIdScreen = false;
  bool ShowEmailScreen = false;
  bool ShowDisclosureScreen = false;
  bool ShowCourseSelection = false;

  // Testing options in force.
  QString TestingOptionsFile;
  bool KeyboardOnly = false;
  bool NoCptButtons = false;
  bool AskAddress = true;
  bool AskQuestionnaire = true;
  bool AskInventory = false;
  bool ShowMessages = true;
  bool ClassDiagnostics = false;
  int PlaceOpt = 2;
  int BasicRpt = 3;
  int BasicNo = 1;
  std::array<bool, 10> PrintReport{};  // Prnrept1..10
  std::array<int, 10> ReportCopies{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // Rept_No1..10

  // Branching profile in force: lists kept in step, one row per test entry.
  QString BranchingProfileFile;
  QString SelectedBranchingProfile;
  QStringList ProfileFiles, ProfileCodes, ProfileTimes, ProfileStatus, ProfileLabels, ProfilePrintSubscore,
      ProfileMain, ProfileAux, ProfileAuxNumbers, ProfileNumberItems, ProfileCheckRetest;
  QStringList RetestCodes, RetestNumbers;
  QStringList MainAuxList;
  bool HasAuxTests = false;

  // The current test.
  QString TestFile;
  QString TestCode;
  int TestTime = 0;
  QString TestLabel;
  int TestNumber = 0;
  int PassageTestCount = 0;
  bool TimeDisplayOff = false;  // every Time button toggles it: the remaining-time line blank, the clock still kept
};

}  // namespace core
