/*
 * Exercises the typed readers and writers for each station settings file. Each reader is opened
 * with in() on a folder and answers get() with a value from the file or a per-key default; some
 * also write back with set() or with whole-section copy methods. Every test builds its files on
 * TemporaryDrives, then checks how keys, section names, letter case, counts, caching and defaults
 * resolve, and, for writes, the exact bytes or entries left behind. The Current Testing Options
 * and Current Branching Profile sections of ZOLTCPT.ini are filled from ZoltOptsSettings and
 * ZoltProsSettings readings, so those tests chain a read of one file to a write in another.
 */
#include <gtest/gtest.h>

#include "core/BuildSettings.h"
#include "core/ParamIniSettings.h"
#include "core/PasswordScrambling.h"
#include "core/StdCloseSettings.h"
#include "core/StdIdSettings.h"
#include "core/ZoltCptSettings.h"
#include "core/ZoltOptsSettings.h"
#include "core/ZoltProsSettings.h"
#include "core/ZoltTaIniSettings.h"
#include "core/ZoltTaSettings.h"
#include "TemporaryDrives.h"

namespace core {
namespace {

// Each test gets a fresh TemporaryDrives, so files written by one test never reach another.
class SettingsFiles : public ::testing::Test {
 protected:
  testing::TemporaryDrives drives;
};

TEST_F(SettingsFiles, StationWithoutZoltTaIniRunsWithAllDefaults) {
  // Only the folder exists, so every answer below is a default.
  drives.makeFolder("QEX");
  const ZoltTaSettings settings = ZoltTaSettings::in("C:\\QEX\\");
  EXPECT_TRUE(settings.get(ZoltTaSettings::LocalServer));
  EXPECT_FALSE(settings.get(ZoltTaSettings::ClientServer));
  EXPECT_TRUE(settings.get(ZoltTaSettings::IncludeOpenSessionInQex));
  EXPECT_EQ(settings.stationDir(), "C:\\ZOLTCPT\\");
  EXPECT_EQ(settings.get(ZoltTaSettings::PrefaceLetter), " ");
  EXPECT_EQ(settings.get(ZoltTaSettings::NumberOfTestingPeriods), 1);
  // With no key for period 1, the caller's fallback, 42, comes back unchanged.
  EXPECT_EQ(settings.testingPeriodToInstall(1, 42), 42);
  // An unset Administrative Exit password falls back to the build's default combination.
  EXPECT_EQ(settings.administratorCombination(), BuildSettings().defaultAdminCombination());
  EXPECT_EQ(settings.get(ZoltTaSettings::GeneralScreens), (Appearance{1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(settings.get(ZoltTaSettings::ItemHelp).indicatorMethod, 2);
  EXPECT_EQ(settings.get(ZoltTaSettings::ItemKeyboardHelp).indicatorMethod, 0);
  // The plain institution is empty, while the two letter variants fill the fields that are missing
  // with placeholder text.
  EXPECT_EQ(settings.institution(), InstitutionAddress{});
  EXPECT_EQ(settings.institutionForAtbLetter().zip, "99999-9999");
  EXPECT_EQ(settings.institutionForDiagnosticLetter().name, "College Name");
}

TEST_F(SettingsFiles, LocalStationAlwaysChecksWhileRemoteOneFollowsItsSettings) {
  // The file sets only Name Check, plus a Prepare file key under Response File.
  drives.writeFile("QEX/ZOLT_TA.ini", "[Remote Testing]\r\nName Check=1\r\n[Response File]\r\nPrepare file=1\r\n");
  const ZoltTaSettings settings = ZoltTaSettings::in("C:\\QEX\\");
  // The argument selects the remote station: false always answers true, while true reads the file,
  // where an unset key gives false.
  EXPECT_TRUE(settings.completeReporting(false));
  EXPECT_FALSE(settings.completeReporting(true));
  EXPECT_TRUE(settings.nameCheck(true));
  EXPECT_TRUE(settings.retestCheck(false));
  EXPECT_FALSE(settings.retestCheck(true));
  // Prepare file=1 under Response File still leaves the remote answer false, so that key does not
  // feed prepareResponseFile.
  EXPECT_TRUE(settings.prepareResponseFile(false));
  EXPECT_FALSE(settings.prepareResponseFile(true));
}

// The keys as the college's setup editor spells them, found by the typed
// accessors whatever the case of the file name and the keys.
TEST_F(SettingsFiles, ZoltTaKeysAreSpelledAsTheSetupEditorWritesThem) {
  // StationDir2 has no trailing backslash and the general options section is lower case; both
  // still resolve.
  drives.writeFile("QEX/zolt_ta.INI",
                   "[Directories]\nStationDir2=D:\\STATION\n"
                   "[QEX Options]\nInclude Open Session in QEX=0\nStudent Login - ID or SSN=2\n"
                   "Ask Confirmation for test choice=0\nPreface Letter=S\n"
                   "[general options]\nUSE WIRM SETUP=1\n"
                   "[Class Diagnostics]\nOrder=3\n"
                   "[Remote Testing]\nNumber of Testing Periods=2\nTesting Period 2=107\nDateTime of Setup Upload=x\n"
                   "[Administrative Exit]\nPassword=" + ScramblePassword("2468").toLatin1() + "\n"
                   "[RAVK Test Options]\nIndicator=4\nRAVK Indicator=5\n"
                   "[Institution]\nName=North College\n"
                   "[Nuvik ATB Letter]\nLetter Head=1\n[Letter]\nDate=0\n");
  const ZoltTaSettings settings = ZoltTaSettings::in("C:\\QEX\\");
  // A trailing backslash is added to the station folder read from the file.
  EXPECT_EQ(settings.stationDir(), "D:\\STATION\\");
  EXPECT_FALSE(settings.get(ZoltTaSettings::IncludeOpenSessionInQex));
  EXPECT_EQ(settings.get(ZoltTaSettings::StudentLoginIdOrSsn), 2);
  EXPECT_FALSE(settings.get(ZoltTaSettings::AskConfirmationForTestChoice));
  EXPECT_EQ(settings.get(ZoltTaSettings::PrefaceLetter), "S");
  EXPECT_TRUE(settings.get(ZoltTaSettings::UseWirmSetup));
  EXPECT_EQ(settings.get(ZoltTaSettings::CourseListOrder), 3);
  EXPECT_EQ(settings.testingPeriodToInstall(1, 42), 42);
  // Only period 2 has a key, so period 1 still falls back to 42 while period 2 gives 107.
  EXPECT_EQ(settings.testingPeriodToInstall(2, 42), 107);
  EXPECT_EQ(settings.get(ZoltTaSettings::DateTimeOfSetupUpload), "x");
  // The password is stored scrambled with the build amount and read back unscrambled.
  EXPECT_EQ(settings.administratorCombination(), "2468");
  EXPECT_EQ(settings.get(ZoltTaSettings::PassageHelp).indicator, 4);
  EXPECT_EQ(settings.get(ZoltTaSettings::PassageKeyboardHelp).indicator, 5);
  EXPECT_EQ(settings.institutionForAtbLetter().name, "North College");
  // The ATB letter takes its name from Institution but keeps the placeholder street, so it is
  // filled field by field.
  EXPECT_EQ(settings.institutionForAtbLetter().street, "Street Address");
  EXPECT_EQ(settings.get(ZoltTaSettings::AtbLetterHead), 1);
  EXPECT_FALSE(settings.get(ZoltTaSettings::LetterDate));
}

TEST_F(SettingsFiles, StdIdSearchDepthIsZeroWhileItsInterruptScreenIsOff) {
  // Retest TP Search is set but its interrupt screen key is absent; the duplicate-name search has
  // its screen turned on.
  drives.writeFile("QEX/STDID.ini",
                   "[Settings]\nRetest TP Search=4\nDuplicate Name TP Search=3\n"
                   "Show Duplicate Name Interrupt Screen=1\nShow Name/ID/BD Verification Screen=0\n"
                   "[Testing Periods]\nCurrent Name=Fall\nCurrent Number=abc\n[Version]\nCPT Version=2\n");
  const StdIdSettings settings = StdIdSettings::in("C:\\QEX");
  // A search depth counts only while its interrupt screen is shown, so the 4 written above reads
  // as 0.
  EXPECT_EQ(settings.retestSearchDepth(), 0);
  EXPECT_EQ(settings.duplicateNameSearchDepth(), 3);
  EXPECT_FALSE(settings.get(StdIdSettings::ShowVerificationScreen));
  EXPECT_EQ(settings.get(StdIdSettings::IdDataSize), 8);
  EXPECT_EQ(settings.get(StdIdSettings::CurrentTestingPeriodName), "Fall");
  // A non-numeric period number reads as 0, but its text is kept as written.
  EXPECT_EQ(settings.get(StdIdSettings::CurrentTestingPeriodNumber), 0);
  EXPECT_EQ(settings.get(StdIdSettings::CurrentTestingPeriodNumberText), "abc");
  EXPECT_EQ(settings.get(StdIdSettings::CptVersion), 2);
  // IdDataSize and HsCodeMethod are absent from the file and come back as their defaults, 8 and 3.
  EXPECT_EQ(settings.get(StdIdSettings::HsCodeMethod), 3);
}

// Counts that drive loops are held to what the station's tables can hold, so a
// damaged file cannot make the station walk a hundred thousand entries.
TEST_F(SettingsFiles, CountsAreBoundedToWhatTheTablesHold) {
  // Each case pairs one written value with the number of tests the profile should hold and the
  // search depth it should give.
  struct Case {
    const char* value;
    std::size_t profileTests;
    int searchDepth;
  };
  // Profiles stop at 99 tests, while search depths pass 100 and stop only at kMostPeriodsSearched;
  // a negative count gives 0 for both, and a non-number gives the defaults, 0 tests and depth 1.
  const Case cases[] = {
      {"3", 3, 3},
      {"99", 99, 99},
      {"100", 99, 100},
      {"100000", 99, StdIdSettings::kMostPeriodsSearched},
      {"2147483647", 99, StdIdSettings::kMostPeriodsSearched},
      {"-5", 0, 0},
      {"lots", 0, 1},  // not a number: the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const QByteArray value(c.value);
    // File 150 lies past every bound, so the count alone decides how many entries appear.
    drives.writeFile("ZOLTSET/ZOLTPros.ini", "[BIG.CPR]\nNumber of Tests=" + value + "\nFile 1=ALG\nFile 150=RDG\n");
    const BranchingProfile profile = ZoltProsSettings::in("C:\\ZOLTSET\\").read("BIG.CPR");
    EXPECT_EQ(profile.tests.size(), c.profileTests);
    if (!profile.tests.empty()) {
      // The last entry carries the count as its number, so an entry is made for every number up to
      // the count, even one with no File key.
      EXPECT_EQ(profile.tests.back().number, static_cast<int>(c.profileTests));
    }

    // Both interrupt screens are on, so each depth comes from the written value alone.
    drives.writeFile("QEX/STDID.ini", "[Settings]\nShow Retest Interrupt Screen=1\nShow Duplicate Name Interrupt Screen=1\n"
                                      "Retest TP Search=" + value + "\nDuplicate Name TP Search=" + value + "\n");
    const StdIdSettings stdId = StdIdSettings::in("C:\\QEX");
    EXPECT_EQ(stdId.retestSearchDepth(), c.searchDepth);
    EXPECT_EQ(stdId.duplicateNameSearchDepth(), c.searchDepth);
  }
}

// One use of a settings file reads it once: later reads through the same
// object answer from that reading, a write through it is read back, and a new
// object sees what others wrote meanwhile.
TEST_F(SettingsFiles, OneUseReadsTheFileOnceAndSeesItsOwnWrites) {
  drives.writeFile("ZOLTCPT/ZOLTCPT.ini", "[ZOLT Start Testing]\r\nBranching Profile=A.CPR\r\nStop=0\r\n");
  const ZoltCptSettings use = ZoltCptSettings::in("C:\\ZOLTCPT\\");
  EXPECT_EQ(use.get(ZoltCptSettings::StartBranchingProfile), "A.CPR");

  // A second object writes a new profile name to the same file while use is still alive.
  ZoltCptSettings::in("C:\\ZOLTCPT\\").set(ZoltCptSettings::StartBranchingProfile, "B.CPR");
  // use still answers from its first reading of the file.
  EXPECT_EQ(use.get(ZoltCptSettings::StartBranchingProfile), "A.CPR") << "answered from the first reading";
  EXPECT_FALSE(use.get(ZoltCptSettings::StopBetweenExaminees));
  // A newly opened object reads the file again and sees the change.
  EXPECT_EQ(ZoltCptSettings::in("C:\\ZOLTCPT\\").get(ZoltCptSettings::StartBranchingProfile), "B.CPR");

  // Writing through use drops its cached reading, so its next read also picks up the other
  // object's earlier change.
  use.set(ZoltCptSettings::StartTestingOptions, "C.COP");
  EXPECT_EQ(use.get(ZoltCptSettings::StartTestingOptions), "C.COP");
  EXPECT_EQ(use.get(ZoltCptSettings::StartBranchingProfile), "B.CPR") << "a write makes the next read fresh";
}

TEST_F(SettingsFiles, StdCloseReportSectionsKeepTheirOwnKeysApart) {
  // Both report sections carry a CPT Format key, each with its own value.
  drives.writeFile("QEX/StdClose.ini",
                   "[Score Report]\nCPT Format=3\n[Counseling Report]\nCPT Format=4\n"
                   "[VUVU Diagnostic Letter]\nShow Placements=1\n[OBRU Letter]\nPrint Arrows=0\n");
  const StdCloseSettings settings = StdCloseSettings::in("C:\\QEX\\");
  EXPECT_EQ(settings.get(StdCloseSettings::ScoreReportCptFormat), 3);
  EXPECT_EQ(settings.get(StdCloseSettings::CounselingReportCptFormat), 4);
  // Keys absent from the file fall back to per-key defaults, such as test score format 2, the
  // report title text and print good set to true.
  EXPECT_EQ(settings.get(StdCloseSettings::CounselingReportTestScoreFormat), 2);
  EXPECT_TRUE(settings.get(StdCloseSettings::DiagnosticLetterShowPlacements));
  EXPECT_EQ(settings.get(StdCloseSettings::DiagnosticLetterReportTitle), "Mathematics Diagnostic Report");
  EXPECT_FALSE(settings.get(StdCloseSettings::InventoryLetterPrintArrows));
  EXPECT_TRUE(settings.get(StdCloseSettings::InventoryLetterPrintGood));
}

TEST_F(SettingsFiles, StopAbsentFromZoltCptTicksStopBetweenExaminees) {
  // This file has no Stop key at all.
  drives.writeFile("ZOLTCPT/ZOLTCPT.ini", "[ZOLT Start Testing]\r\nBranching Profile=A.CPR\r\n");
  const ZoltCptSettings settings = ZoltCptSettings::in("C:\\ZOLTCPT\\");
  // An absent Stop key reads as true, whereas Stop=0 reads as false.
  EXPECT_TRUE(settings.get(ZoltCptSettings::StopBetweenExaminees));
  EXPECT_EQ(settings.get(ZoltCptSettings::StartBranchingProfile), "A.CPR");
  EXPECT_FALSE(settings.get(ZoltCptSettings::AccuplacerAutoStop));
}

TEST_F(SettingsFiles, ZoltCptChoicesAndStatusAreWrittenAsReadBack) {
  drives.makeFolder("ZOLTCPT");
  const ZoltCptSettings settings = ZoltCptSettings::in("C:\\ZOLTCPT\\");
  // With no file, ActiveForReview defaults to 2.
  EXPECT_EQ(settings.get(ZoltCptSettings::StatusActiveForReview), 2);
  settings.set(ZoltCptSettings::StopBetweenExaminees, false);
  settings.set(ZoltCptSettings::StartTestingOptions, "B.COP");
  settings.set(ZoltCptSettings::StatusActive, 1);
  settings.set(ZoltCptSettings::StationDir2, "C:\\ZOLTCPT\\");
  // Writes append keys in call order under sections created on first use, with CRLF line ends and
  // the folder value kept as given.
  EXPECT_EQ(drives.readFile("ZOLTCPT/ZOLTCPT.ini"),
            "[ZOLT Start Testing]\r\nStop=0\r\nTesting Options=B.COP\r\n[Status]\r\nActive=1\r\n"
            "[Directories]\r\nStationDir2=C:\\ZOLTCPT\\\r\n");
  // ActiveForReview reads 1 once Active=1 has been written, so it depends on the Active key.
  EXPECT_EQ(settings.get(ZoltCptSettings::StatusActiveForReview), 1);
}

TEST_F(SettingsFiles, TestingOptionsAreReadWithTheirDefaultsAndSectionNamedAfterTheFile) {
  // Only DEFAULT.COP matches; OTHER.COP has different content and must not be read.
  drives.writeFile("ZOLTSET/ZOLTOpts.ini",
                   "[OTHER.COP]\nMouse_Key=0\n[DEFAULT.COP]\nMouse_Key=0\nAddress=0\nPlaceOpt=1\nPrnrept2=7\n"
                   "Rept_No10=0\nRAVKCOLOR=5\nMDTPCPT=1\n");
  const ZoltOptsSettings opts = ZoltOptsSettings::in("C:\\ZOLTSET\\");
  // The section is named after the file part of the path in upper case, so C:\QEX\default.cop
  // reads DEFAULT.COP, while fileName keeps the full path.
  const TestingOptions options = opts.read("C:\\QEX\\default.cop");
  EXPECT_EQ(options.fileName, "C:\\QEX\\default.cop");
  EXPECT_EQ(options.get(ZoltOptsSettings::MouseKey), 0);
  EXPECT_FALSE(options.get(ZoltOptsSettings::Address));
  EXPECT_TRUE(options.get(ZoltOptsSettings::Questions));
  EXPECT_EQ(options.get(ZoltOptsSettings::PlaceOpt), 1);
  // Questions, BasicRpt and the RAVK indicator are absent from the file, so they read their
  // defaults: true, 3 and 1.
  EXPECT_EQ(options.get(ZoltOptsSettings::BasicRpt), 3);
  // Prnrept2=7 reads as printing report 2, Rept_No10=0 gives report 10 no copies, and report 9,
  // which is unset, keeps one copy.
  EXPECT_TRUE(options.get(ZoltOptsSettings::PrintReport, 2));
  EXPECT_FALSE(options.get(ZoltOptsSettings::PrintReport, 10));
  EXPECT_EQ(options.get(ZoltOptsSettings::ReportCopies, 10), 0);
  EXPECT_EQ(options.get(ZoltOptsSettings::ReportCopies, 9), 1);
  EXPECT_EQ(options.get(ZoltOptsSettings::Ravk.color), 5);
  EXPECT_EQ(options.get(ZoltOptsSettings::Ravk.indicator), 1);
  EXPECT_TRUE(options.get(ZoltOptsSettings::MdtpCpt));

  // An empty name matches no section, so every option takes its default.
  const TestingOptions defaults = opts.read("");
  EXPECT_EQ(defaults.get(ZoltOptsSettings::PlaceOpt), 2);
  // Defaults are held as values too: 54 in all, in groups of 8, 10, 10, 2, 16 and 8.
  EXPECT_EQ(defaults.values.size(), 8 + 10 + 10 + 2 + 16 + 8);
}

TEST_F(SettingsFiles, LoadedTestingOptionsReplaceTheCurrentCopyWithRenamedKeys) {
  // The loaded options set only some keys; the current copy holds an old file name, an old
  // Rept_No10 key and a Stale key, next to sections that must survive.
  drives.writeFile("ZOLTSET/ZOLTOpts.ini", "[A.COP]\nRept_No10=0\nMDTPCPT=1\nAddress=5\nPlaceOpt=1\nRept_No3=4\nPrnrept2=1\n");
  drives.writeFile("ZOLTCPT/ZOLTCPT.ini",
                   "[ZOLT Start Testing]\r\nStop=1\r\n[Current Testing Options]\r\nTesting Options=OLD.COP\r\n"
                   "Rept_No10=1\r\nStale=1\r\n[Status]\r\nActive=1\r\n");
  const ZoltCptSettings cpt = ZoltCptSettings::in("C:\\ZOLTCPT\\");
  // The whole Current Testing Options section is replaced, not merged.
  cpt.writeCurrentTestingOptions(ZoltOptsSettings::in("C:\\ZOLTSET\\").read("A.COP"));

  const QStringList keys = cpt.profile().readSectionKeys("Current Testing Options");
  // Keys are written under their current-copy names, such as CPT Buttons and MDTPGENECPT, and
  // neither Rept_No10 nor MDTPCPT remains in any letter case.
  EXPECT_TRUE(keys.contains("CPT Buttons"));
  EXPECT_TRUE(keys.contains("MDTPGENECPT"));
  EXPECT_FALSE(keys.contains("Rept_No10", Qt::CaseInsensitive));
  EXPECT_FALSE(keys.contains("MDTPCPT", Qt::CaseInsensitive));
  EXPECT_FALSE(keys.contains("Stale"));
  // The file name key comes first, followed by all 54 options in a fixed order, one key each.
  EXPECT_EQ(keys.first(), "Testing Options");
  EXPECT_EQ(keys.size(), 1 + 54);
  EXPECT_EQ(keys.mid(1, 3), (QStringList{"Mouse_Key", "Address", "Questions"}));

  EXPECT_EQ(cpt.get(ZoltCptSettings::CurrentTestingOptionsFile), "A.COP");
  EXPECT_EQ(cpt.get(ZoltCptSettings::CurrentCptButtons), 0);
  EXPECT_EQ(cpt.profile().readString("Current Testing Options", "MDTPGENECPT"), "1");
  // Address=5 is written back as 1.
  EXPECT_EQ(cpt.profile().readString("Current Testing Options", "Address"), "1");
  EXPECT_EQ(cpt.get(ZoltCptSettings::CurrentPlaceOpt), 1);
  // Rept_No3=4 becomes four copies of report 3; Prnrept2=1 prints report 2, while report 1, which
  // is unset, does not print.
  EXPECT_EQ(cpt.get(ZoltCptSettings::CurrentReportCopies, 3), 4);
  EXPECT_TRUE(cpt.get(ZoltCptSettings::CurrentPrintReport, 2));
  EXPECT_FALSE(cpt.get(ZoltCptSettings::CurrentPrintReport, 1));
  // Stop and Status lie outside the replaced section and keep their values.
  EXPECT_TRUE(cpt.get(ZoltCptSettings::StopBetweenExaminees));
  EXPECT_EQ(cpt.get(ZoltCptSettings::StatusActive), 1);
}

TEST_F(SettingsFiles, CurrentCopyReadersHaveTheirOwnDefaults) {
  drives.makeFolder("ZOLTCPT");
  const ZoltCptSettings cpt = ZoltCptSettings::in("C:\\ZOLTCPT\\");
  // With no file, the current-copy readers use defaults of their own that differ from the option
  // defaults: PlaceOpt is 0 here instead of 2, and Questions is false instead of true.
  EXPECT_EQ(cpt.get(ZoltCptSettings::CurrentPlaceOpt), 0);
  EXPECT_FALSE(cpt.get(ZoltCptSettings::CurrentAddress));
  EXPECT_FALSE(cpt.get(ZoltCptSettings::CurrentQuestions));
  EXPECT_EQ(cpt.get(ZoltCptSettings::CurrentQuestionnaireVersion), "1");
  EXPECT_EQ(cpt.get(ZoltCptSettings::CurrentReportCopies, 3), 1);
  EXPECT_FALSE(cpt.get(ZoltCptSettings::CurrentPrintReport, 3));
  EXPECT_EQ(cpt.get(ZoltCptSettings::CurrentPrintSubscore, 1), "0");
}

// MATH.CPR lists five entries but sets Number of Tests to 4. Entry 2 has an empty file name, and
// entry 3 is a NUVIK1 test with retest keys of its own. OTHER.CPR comes first so the test shows
// that sections are matched by name.
const QByteArray kProfiles =
    "[OTHER.CPR]\nNumber of Tests=9\n"
    "[MATH.CPR]\nS23=1\nS23_NO=4\nS25=0\nS27=1\n"
    "Number of Tests=4\n"
    "File 1=ALG\nCode 1=ALG01\nTime 1=45\nStatus 1=\nLabel 1=Algebra\nPrint Subscore 1=1\nMain 1=1\nAux 1=1\n"
    "Auxiliary Number 1=997\nNumber Items 1=20\nCheck Retest 1=1\nRetest Code 1=RALG\nRetest Number 1=2\n"
    "File 2=\nCode 2=GAP\nCheck Retest 2=1\n"
    "File 3=NUVIK1\nCode 3=NUV\nAux 3=1\nAuxiliary Number 3=999\nCollege ID 3=1234\nTester ID 3=5678\n"
    "Tester Name 3=Pat\nCollege Name 3=North\nRetest Code 3=IGNORED\nRetest Number 3=x\n"
    "File 4=RDG\nCode 4=RDG01\nCheck Retest 4=1\n"
    "File 5=BEYOND\n";

TEST_F(SettingsFiles, BranchingProfileReadsEveryEntryUpToNumberOfTests) {
  drives.writeFile("ZOLTSET/ZOLTPros.ini", kProfiles);
  const BranchingProfile profile = ZoltProsSettings::in("C:\\ZOLTSET\\").read("C:\\QEX\\math.cpr");
  // S keys set to 1 become extra retest codes with their _NO count, or 1 when there is none; S25=0
  // is left out.
  EXPECT_EQ(profile.extraRetestCodes, (std::vector<ExtraRetestCode>{{"S23", 4}, {"S27", 1}}));
  // Only four entries are read; File 5, past the count, is ignored.
  ASSERT_EQ(profile.tests.size(), 4u);
  const ProfileTest& algebra = profile.tests[0];
  EXPECT_EQ(algebra.number, 1);
  EXPECT_EQ(algebra.file, "ALG");
  EXPECT_EQ(algebra.label, "Algebra");
  EXPECT_EQ(algebra.retestCode, "RALG");
  EXPECT_EQ(algebra.retestNumber, 2);
  EXPECT_TRUE(algebra.postsToMain());
  EXPECT_TRUE(algebra.postsToAux());
  // An entry with an empty file name still keeps its place in the list.
  EXPECT_TRUE(profile.tests[1].isEmpty());
  const ProfileTest& atb = profile.tests[2];
  EXPECT_TRUE(atb.isNuvikAtb());
  // For this entry the listed retest keys are not used: the code reads empty and the number reads
  // 1.
  EXPECT_EQ(atb.retestCode, "");
  EXPECT_EQ(atb.retestNumber, 1);
  EXPECT_EQ(atb.collegeId, "1234");
  EXPECT_EQ(atb.testerName, "Pat");
  EXPECT_EQ(atb.collegeName, "North");

  // A missing section or an empty name gives an empty profile rather than an error.
  EXPECT_TRUE(ZoltProsSettings::in("C:\\ZOLTSET\\").read("MISSING.CPR").tests.empty());
  EXPECT_TRUE(ZoltProsSettings::in("C:\\ZOLTSET\\").read("").tests.empty());
}

TEST_F(SettingsFiles, CurrentBranchingProfileCopyHasNoGapsAndRetestKeysOnlyWhereChecked) {
  drives.writeFile("ZOLTSET/ZOLTPros.ini", kProfiles);
  // The copy holds an old File 9 entry so the test can show that it gets cleared.
  drives.writeFile("ZOLTCPT/ZOLTCPT.ini", "[Current Branching Profile]\r\nFile 9=OLD\r\n[Status]\r\nActive=1\r\n");
  const ZoltCptSettings cpt = ZoltCptSettings::in("C:\\ZOLTCPT\\");
  cpt.writeCurrentBranchingProfile(ZoltProsSettings::in("C:\\ZOLTSET\\").read("MATH.CPR"));

  // Entry 2, which has no file, is dropped and the later entries are renumbered, so the count is
  // 3. Each entry writes its keys in a fixed order. Retest Code and Retest Number appear only
  // after Check Retest 1, and the code is set to the entry's own Code, so RALG becomes ALG01 and
  // entry 3 gets number 1. The college and tester keys are not written.
  const platform::ProfileFile::Entries expected{
      {"Branching Profile", "MATH.CPR"}, {"Number of Tests", "3"},
      {"File 1", "ALG"},      {"Code 1", "ALG01"},  {"Time 1", "45"},      {"Status 1", ""},
      {"Label 1", "Algebra"}, {"Print Subscore 1", "1"}, {"Check Retest 1", "1"},
      {"Retest Code 1", "ALG01"}, {"Retest Number 1", "2"},
      {"Main 1", "1"},        {"Aux 1", "1"},       {"Auxiliary Number 1", "997"}, {"Number Items 1", "20"},
      {"File 2", "NUVIK1"},   {"Code 2", "NUV"},    {"Time 2", ""},        {"Status 2", ""},
      {"Label 2", ""},        {"Print Subscore 2", ""}, {"Check Retest 2", ""},
      {"Main 2", ""},         {"Aux 2", "1"},       {"Auxiliary Number 2", "999"}, {"Number Items 2", ""},
      {"File 3", "RDG"},      {"Code 3", "RDG01"},  {"Time 3", ""},        {"Status 3", ""},
      {"Label 3", ""},        {"Print Subscore 3", ""}, {"Check Retest 3", "1"},
      {"Retest Code 3", "RDG01"}, {"Retest Number 3", "1"},
      {"Main 3", ""},         {"Aux 3", ""},        {"Auxiliary Number 3", ""}, {"Number Items 3", ""},
  };
  EXPECT_EQ(cpt.profile().readSection("Current Branching Profile"), expected);
  EXPECT_EQ(cpt.get(ZoltCptSettings::CurrentNumberOfTests), 3);
  EXPECT_EQ(cpt.get(ZoltCptSettings::CurrentCode, 2), "NUV");
  // The Status section, outside the copy, keeps its value.
  EXPECT_EQ(cpt.get(ZoltCptSettings::StatusActive), 1);
}

TEST_F(SettingsFiles, ZoltTaIniSectionsWithATrailingBlankAreLookedUpWithIt) {
  // Sections appear both with and without a trailing blank, with different values in each.
  drives.writeFile("ZOLTCPT/ZOLTTA.ini",
                   "[RAVK Test Options]\nRAVK Indicator=8\n"
                   "[RAVK Test Options ]\nRAVK Indicator=3\nRAVK Item Invert=0\n"
                   "[NUVIK Test Options ]\nNUVIK Indicator=6\nNUVIK Text Color=2\n"
                   "[Test Options]\nText Color=9\nIndicator=4\n"
                   "[Current Testing Options]\nRept_No5=B\n");
  const ZoltTaIniSettings settings = ZoltTaIniSettings::in("C:\\ZOLTCPT\\");
  // PassageEngine reads the RAVK section with the trailing blank, giving indicator 3 rather than
  // 8; ItemEngine has no section here and reads its defaults.
  EXPECT_EQ(settings.get(ZoltTaIniSettings::PassageEngine), (Appearance{3, 1, 1, 0, 0, 0}));
  EXPECT_EQ(settings.get(ZoltTaIniSettings::ItemEngine), (Appearance{1, 2, 0, 0, 0, 1}));
  EXPECT_EQ(settings.get(ZoltTaIniSettings::BilingualEngine), (Appearance{0, 1, 0, 2, 0, 1}));
  // TestScreens uses the Test Options section, which has no trailing blank.
  EXPECT_EQ(settings.get(ZoltTaIniSettings::TestScreens), (Appearance{4, 1, 1, 0, 0, 1}));
  // The questionnaire version comes from Rept_No5 in the Current Testing Options section.
  EXPECT_EQ(settings.get(ZoltTaIniSettings::QuestionnaireVersion), "B");
  EXPECT_EQ(settings.get(ZoltTaIniSettings::EssayInputDevice), 0);
}

TEST_F(SettingsFiles, ZoltTaIniTrailingBlankSectionsAreWrittenWithIt) {
  drives.makeFolder("ZOLTCPT");
  const ZoltTaIniSettings settings = ZoltTaIniSettings::in("C:\\ZOLTCPT\\");
  // Writing through the engine's section name creates that section with its trailing blank, and
  // get() then reads the value back from it.
  settings.profile().writeInteger(ZoltTaIniSettings::ItemEngine.section, "VUVU Indicator", 3);
  EXPECT_EQ(drives.readFile("ZOLTCPT/ZOLTTA.ini"), "[VUVU Test Options ]\r\nVUVU Indicator=3\r\n");
  EXPECT_EQ(settings.get(ZoltTaIniSettings::ItemEngine).indicator, 3);
}

TEST_F(SettingsFiles, ParamIniGivesCptChoices) {
  drives.writeFile("CPT/RESULT/PARAM.INI", "[Start Testing]\nBranching Profile=X.CPR\n");
  // The folder is given without a trailing backslash, and the unset TestingOptions key reads as an
  // empty string.
  const ParamIniSettings settings = ParamIniSettings::in("C:\\CPT\\RESULT");
  EXPECT_EQ(settings.get(ParamIniSettings::BranchingProfile), "X.CPR");
  EXPECT_EQ(settings.get(ParamIniSettings::TestingOptions), "");
}

}  // namespace
}  // namespace core
