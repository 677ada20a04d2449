// Loading a testing-options definition and a branching profile for the next
// examinee: the session values, the lists, and the copies in the station
// folder that the closing step and outside programs read back.

#include <gtest/gtest.h>

#include "core/BranchingProfilesLoading.h"
#include "core/SessionState.h"
#include "core/TestingOptionsLoading.h"
#include "core/ZoltProsSettings.h"
#include "platform/ProfileFile.h"
#include "TemporaryDrives.h"

namespace core {
namespace {

// Each test gets a scratch drive holding the QEX settings folder and the ZOLTCPT station folder,
// plus a SessionState pointed at them. deriveFolders is called only after ExeDir, WorkDir and
// StationDir are set, so whatever it derives sees these values.
class DefinitionsLoading : public ::testing::Test {
 protected:
  DefinitionsLoading() {
    drives.makeFolder("QEX/ZOLTSET");
    drives.makeFolder("ZOLTCPT");
    state.ExeDir = state.WorkDir = "C:\\QEX\\";
    state.StationDir = "C:\\ZOLTCPT\\";
    state.deriveFolders();
  }

  // Settings files go under C:\QEX, the folder set as ExeDir and WorkDir, as Latin-1 bytes.
  void writeSetting(const char* file, const QString& text) { drives.writeFile(QStringLiteral("QEX/") + file, text.toLatin1()); }

  // ZOLTCPT.ini in the station folder is opened afresh on each call, so every check reads what the
  // loader last wrote to disk.
  platform::ProfileFile stationCopy() const { return platform::ProfileFile(drives.onC("ZOLTCPT/ZOLTCPT.ini")); }
  QStringList keysOf(const char* section) const { return stationCopy().readSectionKeys(QString::fromLatin1(section)); }
  // A missing key reads as the placeholder <absent>, so a test can tell an absent key from one
  // written with an empty value.
  QString copied(const char* section, const char* key) const {
    return stationCopy().readString(QString::fromLatin1(section), QString::fromLatin1(key), "<absent>");
  }

  testing::TemporaryDrives drives;
  SessionState state;
};

// Builds name+from through name+to inclusive; for example ("Rept_No", 1, 9) gives Rept_No1 up to
// Rept_No9.
QStringList numberedKeys(const char* name, int from, int to) {
  QStringList keys;
  for (int n = from; n <= to; ++n) keys.append(QString::fromLatin1(name) + QString::number(n));
  return keys;
}

// ---- Testing options ----

TEST_F(DefinitionsLoading, CurrentTestingOptionsHoldEveryKeyInTableOrderUnderTheCopysNames) {
  // The source section holds only four keys, and not in table order. The copy must still carry
  // every key of the table, in table order, with defaults for the rest.
  writeSetting("ZOLTSET/ZOLTOpts.ini", "[GENERAL.COP]\r\nRept_No10=0\r\nMDTPCPT=1\r\nPlaceOpt=1\r\nNUVIINDICA=4\r\n");
  // The stale keys in an old Current Testing Options section must not survive the load, while the
  // ZOLT Start Testing section must.
  drives.writeFile("ZOLTCPT/ZOLTCPT.ini",
                   "[ZOLT Start Testing]\r\nStop=0\r\n[Current Testing Options]\r\nStale=1\r\nRept_No10=1\r\n");

  LoadTestingOptions(state, "GENERAL.COP");

  // The list has no Rept_No10 or MDTPCPT, although the source sets both. The checks below find
  // their source values under CPT Buttons and MDTPGENECPT.
  QStringList expected{"Testing Options", "Mouse_Key", "Address", "Questions", "OBRU", "Messages", "BasicRpt", "Basic_No", "PlaceOpt"};
  expected += numberedKeys("Prnrept", 1, 10);
  expected += numberedKeys("Rept_No", 1, 9);
  expected += QStringList{"CPT Buttons", "RptExit1", "RptExit2"};
  for (const char* family : {"GENE", "MDTP", "RAVK", "NUVI"})
    for (const char* part : {"COLOR", "OUTLIN", "INVERT", "INDICA"}) expected.append(QString::fromLatin1(family) + part);
  expected += QStringList{"GENECPT", "GENEKEY", "MDTPGENECPT", "MDTPKEY", "RAVKCPT", "RAVKKEY", "NUVICPT", "NUVIKEY"};
  // QStringList equality compares order as well as content, so this checks the table order too.
  EXPECT_EQ(keysOf("Current Testing Options"), expected);
  EXPECT_EQ(copied("Current Testing Options", "Testing Options"), "GENERAL.COP");
  EXPECT_EQ(copied("Current Testing Options", "CPT Buttons"), "0");
  EXPECT_EQ(copied("Current Testing Options", "MDTPGENECPT"), "1");
  EXPECT_EQ(copied("Current Testing Options", "PlaceOpt"), "1");
  EXPECT_EQ(copied("Current Testing Options", "NUVIINDICA"), "4");
  EXPECT_EQ(copied("Current Testing Options", "Address"), "1");  // default of a flag written as 1
  EXPECT_EQ(copied("ZOLT Start Testing", "Stop"), "0");           // other sections stay
}

// One options file moves every value away from its default. The empty name and a name absent from
// ZOLTOpts.ini must both give all defaults. Because the loop reuses one state, these later rows
// also prove that a load overwrites what the KEYS.COP load left behind.
TEST_F(DefinitionsLoading, TestingOptionsSetTheSessionValues) {
  writeSetting("ZOLTSET/ZOLTOpts.ini",
               "[KEYS.COP]\r\nMouse_Key=0\r\nRept_No10=0\r\nAddress=0\r\nQuestions=0\r\nOBRU=1\r\nMessages=0\r\n"
               "BasicRpt=4\r\nBasic_No=2\r\nPlaceOpt=0\r\nPrnrept2=1\r\nRept_No7=3\r\n");
  struct Case {
    const char* name;
    bool keyboardOnly, noCptButtons, address, questionnaire, inventory, messages;
    int basicRpt, basicNo, placeOpt;
    bool counsellorReport;
    int diagnosticLetterMode;
  };
  const Case cases[] = {
      {"KEYS.COP", true, true, false, false, true, false, 4, 2, 0, true, 3},
      {"", false, false, true, true, false, true, 3, 1, 2, false, 1},          // every default
      {"MISSING.COP", false, false, true, true, false, true, 3, 1, 2, false, 1},  // not defined: defaults
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadTestingOptions(state, c.name);
    EXPECT_EQ(state.TestingOptionsFile, c.name);
    EXPECT_EQ(state.KeyboardOnly, c.keyboardOnly);
    // Some flags are the inverse of their key: Mouse_Key=0 makes KeyboardOnly true and Rept_No10=0
    // makes NoCptButtons true.
    EXPECT_EQ(state.NoCptButtons, c.noCptButtons);
    EXPECT_EQ(state.AskAddress, c.address);
    EXPECT_EQ(state.AskQuestionnaire, c.questionnaire);
    EXPECT_EQ(state.AskInventory, c.inventory);
    EXPECT_EQ(state.ShowMessages, c.messages);
    EXPECT_EQ(state.BasicRpt, c.basicRpt);
    EXPECT_EQ(state.BasicNo, c.basicNo);
    EXPECT_EQ(state.PlaceOpt, c.placeOpt);
    // The arrays count from 0 while the keys count from 1, so Prnrept2 lands in PrintReport[1] and
    // Rept_No7 in ReportCopies[6].
    EXPECT_EQ(state.PrintReport[1], c.counsellorReport);
    EXPECT_EQ(state.ReportCopies[6], c.diagnosticLetterMode);
    EXPECT_EQ(copied("Current Testing Options", "Testing Options"), c.name);
  }
}

// ClassDiagnostics is on only when the station shows class-diagnostics options and the options
// file sets Prnrept10. ShowCourseSelection also needs Show Course Selection=1 in ZOLT_TA.ini. The
// state is reused across rows, so rows two and three check that a switch turned off for one
// examinee comes back for the next.
TEST_F(DefinitionsLoading, ClassDiagnosticsNeedTheStationSettingAndTheCourseScreenNeedsClassDiagnostics) {
  writeSetting("ZOLTSET/ZOLTOpts.ini", "[DIAG.COP]\r\nPrnrept10=1\r\n[PLAIN.COP]\r\nPrnrept10=0\r\n");
  struct Case {
    bool displayClassDiagnostics;
    bool courseSelectionSetting;
    const char* options;
    bool classDiagnostics;
    bool courseScreen;
  };
  const Case cases[] = {
      {true, true, "DIAG.COP", true, true},
      {true, true, "PLAIN.COP", false, false},  // course screen on, Prnrept10 off: no course screen
      {true, true, "DIAG.COP", true, true},     // and back on for the next examinee whose options have it
      {false, true, "DIAG.COP", false, false},  // class-diagnostics options not shown at this station
      {true, false, "DIAG.COP", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 display=%2 course=%3").arg(c.options).arg(c.displayClassDiagnostics).arg(c.courseSelectionSetting).toStdString());
    // ZOLT_TA.ini is rewritten before every load, so each row sees only its own course setting.
    writeSetting("ZOLT_TA.ini", QStringLiteral("[Class Diagnostics]\r\nShow Course Selection=%1\r\n").arg(c.courseSelectionSetting ? 1 : 0));
    state.DisplayClassDiagnosticsOptions = c.displayClassDiagnostics;
    LoadTestingOptions(state, c.options);
    EXPECT_EQ(state.ClassDiagnostics, c.classDiagnostics);
    EXPECT_EQ(state.ShowCourseSelection, c.courseScreen);
  }
}

// ---- Branching profiles ----

// Entry 3 has no file; entry 1 posts to the main and an auxiliary period and
// checks retests under its own retest code; entry 4 is the ATB test.
const char* const kProfiles =
    "[MATH.CPR]\r\n"
    "S23=1\r\nS23_NO=2\r\nS25=0\r\nS25_NO=7\r\n"
    "Number of Tests=4\r\n"
    "File 1=ENGLISH.TST\r\nCode 1=ENG\r\nTime 1=45\r\nStatus 1=0\r\nLabel 1=English\r\nPrint Subscore 1=1\r\n"
    "Main 1=1\r\nAux 1=1\r\nAuxiliary Number 1=002\r\nNumber Items 1=40\r\nCheck Retest 1=1\r\nRetest Code 1=ENR\r\nRetest Number 1=3\r\n"
    "File 2=READING.TST\r\nCode 2=RDG\r\nTime 2=30\r\nStatus 2=1\r\nLabel 2=Reading\r\nMain 2=1\r\nCheck Retest 2=0\r\nRetest Code 2=XXX\r\n"
    "Code 3=GAP\r\nMain 3=1\r\nAux 3=1\r\nAuxiliary Number 3=005\r\nCheck Retest 3=1\r\nRetest Code 3=GAR\r\n"
    "File 4=ATB.TST\r\nCode 4=ATB\r\nAux 4=1\r\nAuxiliary Number 4=999\r\nNumber Items 4=25\r\n"
    "[PLAIN.CPR]\r\nNumber of Tests=1\r\nFile 1=READING.TST\r\nCode 1=RDG\r\nMain 1=1\r\n";

// Only entries with a File key are kept, so GAP drops out of every list and the ATB entry becomes
// the third row. Keys an entry lacks come through as empty strings, which keeps all lists the same
// length.
TEST_F(DefinitionsLoading, ProfileListsHoldOneRowPerEntryWithAFileAndRetestCodesStartWithTheExtraCodes) {
  writeSetting("ZOLTSET/ZOLTPros.ini", kProfiles);
  LoadBranchingProfile(state, "MATH.CPR");

  EXPECT_EQ(state.BranchingProfileFile, "MATH.CPR");
  EXPECT_EQ(state.ProfileFiles, (QStringList{"ENGLISH.TST", "READING.TST", "ATB.TST"}));
  EXPECT_EQ(state.ProfileCodes, (QStringList{"ENG", "RDG", "ATB"}));
  EXPECT_EQ(state.ProfileTimes, (QStringList{"45", "30", ""}));
  EXPECT_EQ(state.ProfileStatus, (QStringList{"0", "1", ""}));
  EXPECT_EQ(state.ProfileLabels, (QStringList{"English", "Reading", ""}));
  EXPECT_EQ(state.ProfilePrintSubscore, (QStringList{"1", "", ""}));
  EXPECT_EQ(state.ProfileMain, (QStringList{"1", "1", ""}));
  EXPECT_EQ(state.ProfileAux, (QStringList{"1", "", "1"}));
  EXPECT_EQ(state.ProfileAuxNumbers, (QStringList{"002", "", "999"}));
  EXPECT_EQ(state.ProfileNumberItems, (QStringList{"40", "", "25"}));
  EXPECT_EQ(state.ProfileCheckRetest, (QStringList{"1", "0", ""}));
  // S-prefixed keys set to 1 come first with their _NO value (S23 with 2; S25=0 is left out). Next
  // come kept entries whose Check Retest is 1, with their Retest Code and Number: ENR with 3.
  // READING has Check Retest 0, so XXX is not added.
  EXPECT_EQ(state.RetestCodes, (QStringList{"S23", "ENR"}));
  EXPECT_EQ(state.RetestNumbers, (QStringList{"2", "3"}));
  // Each kept entry posts its code plus 000 when Main is 1, and its code plus the Auxiliary Number
  // when Aux is 1, in profile order. The same list goes to CMainAux.txt in the station folder, one
  // CRLF-ended line each.
  EXPECT_EQ(state.MainAuxList, (QStringList{"ENG000", "ENG002", "RDG000", "ATB999"}));
  EXPECT_TRUE(state.HasAuxTests);
  EXPECT_EQ(drives.readFile("ZOLTCPT/CMainAux.txt"), "ENG000\r\nENG002\r\nRDG000\r\nATB999\r\n");
}

// The stale Number of Tests=9 and File 9 must be gone, and the entries renumbered 1-3 with GAP
// skipped. Every key is written for every entry even when empty, but Retest Code and Retest Number
// only for entry 1, whose Check Retest is 1. Its Retest Code is written as ENG, the entry's own
// code, not the ENR in the source.
TEST_F(DefinitionsLoading, CurrentBranchingProfileIsRewrittenWithoutGapsAndRetestKeysOnlyWhereChecked) {
  writeSetting("ZOLTSET/ZOLTPros.ini", kProfiles);
  drives.writeFile("ZOLTCPT/ZOLTCPT.ini", "[Current Branching Profile]\r\nNumber of Tests=9\r\nFile 9=OLD.TST\r\n");
  LoadBranchingProfile(state, "MATH.CPR");

  const platform::ProfileFile::Entries expected{
      {"Branching Profile", "MATH.CPR"}, {"Number of Tests", "3"},
      {"File 1", "ENGLISH.TST"}, {"Code 1", "ENG"}, {"Time 1", "45"}, {"Status 1", "0"}, {"Label 1", "English"},
      {"Print Subscore 1", "1"}, {"Check Retest 1", "1"}, {"Retest Code 1", "ENG"}, {"Retest Number 1", "3"},
      {"Main 1", "1"}, {"Aux 1", "1"}, {"Auxiliary Number 1", "002"}, {"Number Items 1", "40"},
      {"File 2", "READING.TST"}, {"Code 2", "RDG"}, {"Time 2", "30"}, {"Status 2", "1"}, {"Label 2", "Reading"},
      {"Print Subscore 2", ""}, {"Check Retest 2", "0"},
      {"Main 2", "1"}, {"Aux 2", ""}, {"Auxiliary Number 2", ""}, {"Number Items 2", ""},
      {"File 3", "ATB.TST"}, {"Code 3", "ATB"}, {"Time 3", ""}, {"Status 3", ""}, {"Label 3", ""},
      {"Print Subscore 3", ""}, {"Check Retest 3", ""},
      {"Main 3", ""}, {"Aux 3", "1"}, {"Auxiliary Number 3", "999"}, {"Number Items 3", "25"},
  };
  EXPECT_EQ(stationCopy().readSection("Current Branching Profile"), expected);
}

// One state is loaded four times in a row, with HasAuxTests forced true before each load. Each row
// therefore checks that the lists, the aux flag and CMainAux.txt reflect only the profile just
// loaded. The empty name and an undefined name both give no tests, an empty CMainAux.txt and
// Number of Tests 0.
TEST_F(DefinitionsLoading, EveryLoadClearsWhatTheLastProfileLeft) {
  writeSetting("ZOLTSET/ZOLTPros.ini", kProfiles);
  struct Case {
    const char* name;
    QStringList files;
    QStringList mainAux;
    QStringList retestCodes;
    bool hasAux;
    QByteArray mainAuxFile;
    const char* numberOfTests;
  };
  const Case cases[] = {
      {"MATH.CPR", {"ENGLISH.TST", "READING.TST", "ATB.TST"}, {"ENG000", "ENG002", "RDG000", "ATB999"}, {"S23", "ENR"}, true,
       "ENG000\r\nENG002\r\nRDG000\r\nATB999\r\n", "3"},
      {"PLAIN.CPR", {"READING.TST"}, {"RDG000"}, {}, false, "RDG000\r\n", "1"},
      {"", {}, {}, {}, false, "", "0"},            // every default: a profile with no tests
      {"NOSUCH.CPR", {}, {}, {}, false, "", "0"},   // not defined: the same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.HasAuxTests = true;
    LoadBranchingProfile(state, c.name);
    EXPECT_EQ(state.ProfileFiles, c.files);
    EXPECT_EQ(state.ProfileCodes.size(), c.files.size());
    EXPECT_EQ(state.ProfileNumberItems.size(), c.files.size());
    EXPECT_EQ(state.MainAuxList, c.mainAux);
    EXPECT_EQ(state.HasAuxTests, c.hasAux);
    EXPECT_EQ(state.RetestCodes, c.retestCodes);
    EXPECT_EQ(state.RetestNumbers.size(), c.retestCodes.size());
    EXPECT_EQ(drives.readFile("ZOLTCPT/CMainAux.txt"), c.mainAuxFile);
    EXPECT_EQ(copied("Current Branching Profile", "Branching Profile"), c.name);
    EXPECT_EQ(copied("Current Branching Profile", "Number of Tests"), c.numberOfTests);
  }
}

// Postings are built from a profile made in code. Main "1" gives the code plus 000, aux "1" gives
// the code plus the auxiliary number, and any other value posts nothing. The second, default entry
// has no file and adds no posting.
TEST(MainAuxPostings, OneRowForMainAndOneForAuxInProfileOrder) {
  struct Case {
    const char* main;
    const char* aux;
    const char* number;
    QStringList postings;
  };
  const Case cases[] = {
      {"1", "1", "004", {"MTH000", "MTH004"}},
      {"1", "0", "004", {"MTH000"}},
      {"0", "1", "999", {"MTH999"}},
      {"", "", "", {}},
      {"2", "Y", "004", {}},  // only "1" switches a posting on
  };
  for (const Case& c : cases) {
    BranchingProfile profile;
    ProfileTest test;
    test.file = "MATH.TST";
    test.code = "MTH";
    test.main = c.main;
    test.aux = c.aux;
    test.auxiliaryNumber = c.number;
    profile.tests.push_back(test);
    profile.tests.push_back(ProfileTest{});  // an entry without a file posts nothing
    EXPECT_EQ(MainAuxPostings(profile), c.postings) << c.main << c.aux;
  }
}

}  // namespace
}  // namespace core
