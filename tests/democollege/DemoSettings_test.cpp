/*
 * Reads back the demo's settings files through the core settings classes. It checks that every key
 * the station reads is written in its section. It also checks values that follow from the fixed
 * day, such as the current testing period, and that options and branching profiles agree with
 * their marker files and with the test catalogue.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "DemoCollegeFixture.h"
#include "core/BuildSettings.h"
#include "core/StdCloseSettings.h"
#include "core/StdIdSettings.h"
#include "core/TestCatalogue.h"
#include "core/ZoltOptsSettings.h"
#include "core/ZoltProsSettings.h"
#include "core/ZoltTaIniSettings.h"
#include "core/ZoltTaSettings.h"

namespace democollege::testing {
namespace {

using namespace core;

class DemoSettings : public DemoCollegeFixture {
 protected:
  // The section is named exactly as given, while the key is matched regardless of case.
  static bool has(const SettingsFile& file, const char* section, const char* key) {
    return file.profile().readSectionKeys(QString::fromLatin1(section)).contains(QString::fromLatin1(key), Qt::CaseInsensitive);
  }
  template <typename K>
  static void expectKey(const SettingsFile& file, const Setting<K>& setting) {
    EXPECT_TRUE(has(file, setting.section, setting.key.name)) << file.profile().path().toStdString() << " [" << setting.section
                                                              << "] " << setting.key.name;
  }
  // Of the six appearance keys, those with no name are skipped.
  static void expectKeys(const SettingsFile& file, const AppearanceSettings& settings) {
    for (const IntegerKey& key : {settings.indicator, settings.indicatorMethod, settings.backgroundColor, settings.textColor,
                                  settings.itemOutline, settings.itemInvert})
      if (key.name) {
        EXPECT_TRUE(has(file, settings.section, key.name)) << settings.section << " " << key.name;
      }
  }
};

TEST_F(DemoSettings, StationConfigurationHoldsEveryKeyTheStationReadsInBothCopies) {
  for (const QString& folder : {QStringLiteral("C:\\QEX\\"), QStringLiteral("C:\\ZOLTCPT\\")}) {
    const ZoltTaSettings ta = ZoltTaSettings::in(folder);
    using S = ZoltTaSettings;
    // An initializer list needs one element type, so each list groups settings of one key type and
    // uses its own expectKey instantiation.
    for (const auto* s : {&S::StationDir2, &S::CustomizeSsnIdMessage1, &S::CustomizeSsnIdMessage2, &S::CollegeId,
                          &S::ServerUserExitPath, &S::ResponseFileDirectory})
      expectKey(ta, *s);
    for (const auto* s : {&S::LocalServer, &S::ClientServer, &S::IncludeOpenSessionInQex, &S::IncludePreviewTestsInQex,
                          &S::EraseZoltCptData, &S::SimplifyNameLogin, &S::RemoveStudentIdDashes, &S::PrefaceStudentIdWithLetter,
                          &S::CustomizeSsnIdRequest, &S::RequireTestAdministratorKeystroke, &S::RemoveTimeButton,
                          &S::AskConfirmationForTestChoice, &S::RemovePpReferences, &S::RemoveReferencesToSsn, &S::UseWirmSetup,
                          &S::DisplayCptOptions, &S::DisplayCompassOptions, &S::DisplayClassDiagnosticsOptions,
                          &S::DisplayRemoteTestingOptions, &S::ShowCourseSelection, &S::DisplaySection, &S::DisplayCourse,
                          &S::DisplayInstructor, &S::DisplayTime, &S::ActivateInAutoPostMode, &S::ChangeDisplayResolution,
                          &S::SuppressConfirmation, &S::PassageCptInterface, &S::ItemCptInterface,
                          &S::PostUpdatesFromDuplicateQuestionnaire, &S::PostUpdatesFromDuplicateAddress, &S::ExecuteUserExit,
                          &S::LetterDate})
      expectKey(ta, *s);
    for (const auto* s : {&S::ScreenResolution, &S::StudentLoginIdOrSsn, &S::CourseListOrder, &S::DisplayResolutionSize,
                          &S::CurrentTestingPeriod, &S::FloppyDrive, &S::NumberOfTestingPeriods, &S::ReportKeyboard,
                          &S::ReportCptInterface, &S::ResponseFileType, &S::ResponseFileFields, &S::AtbLetterHead})
      expectKey(ta, *s);
    // The four appearance groups of the station configuration.
    for (const auto* s : {&S::GeneralScreens, &S::PassageHelp, &S::PassageKeyboardHelp, &S::ItemHelp}) expectKeys(ta, *s);
    // These keys are checked by name, not through typed settings.
    for (const char* key : {"Complete Reporting", "Name Check", "Retest Check", "Testing Period 1"})
      EXPECT_TRUE(has(ta, "Remote Testing", key)) << key;
    EXPECT_TRUE(has(ta, "Response File", "Prepare file"));
    for (const char* key : {"Name", "Street", "City", "State", "Zip"}) EXPECT_TRUE(has(ta, "Institution", key)) << key;

    EXPECT_EQ(ta.stationDir(), "C:\\ZOLTCPT\\");
    // On the fixed day, the current testing period is 2.
    EXPECT_EQ(ta.get(S::CurrentTestingPeriod), 2);
    EXPECT_EQ(ta.testingPeriodToInstall(1, 0), 2);
    // The administrator combination must be the build's default.
    EXPECT_EQ(ta.administratorCombination(), BuildSettings().defaultAdminCombination());
    EXPECT_EQ(ta.institution().name, "Cedar Valley Community College");
    EXPECT_TRUE(ta.get(S::DisplayCptOptions)) << "the automatic download is offered";
    EXPECT_TRUE(ta.prepareResponseFile(false)) << "the closing step writes a response file";
    // Responses are written below the station folder.
    EXPECT_EQ(ta.get(S::ResponseFileDirectory), "C:\\ZOLTCPT\\RESPONSE\\");
  }
}

TEST_F(DemoSettings, IdentificationNamesTheCurrentTestingPeriod) {
  const StdIdSettings id = StdIdSettings::in(QStringLiteral("C:\\QEX\\"));
  using S = StdIdSettings;
  // Identification settings are read from the program folder only.
  for (const auto* s : {&S::HsCodeMethod, &S::MajorCodeMethod, &S::TransferCodeMethod, &S::RetestTpSearch, &S::DuplicateNameTpSearch,
                        &S::QuestionnaireTpSearch, &S::DefaultOperations, &S::IdDataSize, &S::CurrentTestingPeriodNumber,
                        &S::CptVersion})
    expectKey(id, *s);
  for (const auto* s : {&S::ShowVerificationScreen, &S::ShowIdScreen, &S::ShowEmailAddressScreen, &S::ShowDisclosureScreen,
                        &S::ShowRetestInterruptScreen, &S::ShowDuplicateNameInterruptScreen, &S::ShowQuestionnaireInterruptScreen,
                        &S::IdDataType})
    expectKey(id, *s);
  for (const auto* s : {&S::VerificationScreenMessageLine1, &S::VerificationScreenMessageLine2, &S::CurrentTestingPeriodName})
    expectKey(id, *s);
  // 2026-03-10 lies in the term that began on the first of January.
  EXPECT_EQ(id.get(S::CurrentTestingPeriodName), "Spring 2026");
  EXPECT_EQ(id.get(S::CurrentTestingPeriodNumber), 2);
  // The period number is also stored as text.
  EXPECT_EQ(id.get(S::CurrentTestingPeriodNumberText), "2");
}

TEST_F(DemoSettings, ReportSettingsHoldEveryKey) {
  // Every report and letter key is read from the program folder's closing settings.
  const StdCloseSettings close = StdCloseSettings::in(QStringLiteral("C:\\QEX\\"));
  using S = StdCloseSettings;
  for (const auto* s : {&S::ScoreReportCptFormat, &S::ScoreReportTestScoreFormat, &S::ScoreReportCptScoreFormat,
                        &S::ScoreReportProgramMajor, &S::CounselingReportCptFormat, &S::CounselingReportTestScoreFormat,
                        &S::CounselingReportCptScoreFormat, &S::AssessmentLetterCptScoreFormat, &S::InventoryLetterPrintScores,
                        &S::InventoryLetterNorms})
    expectKey(close, *s);
  for (const auto* s : {&S::ScoreReportUsePlacementStatements, &S::ScoreReportShowPlacements, &S::ScoreReportShowCollegeName,
                        &S::ScoreReportShowCollegeAddress, &S::ScoreReportShowDate, &S::ScoreReportShowProgramMajor,
                        &S::ScoreReportShowProgramMajorMessage, &S::ScoreReportShowBirthDate, &S::AssessmentLetterShowPlacements,
                        &S::AssessmentLetterShowPlacementDate, &S::PlacementLetterShowPlacementDate,
                        &S::DiagnosticLetterShowReportTitle, &S::DiagnosticLetterShowCollegeName,
                        &S::DiagnosticLetterShowCollegeAddress, &S::DiagnosticLetterShowDate,
                        &S::DiagnosticLetterUsePlacementStatements, &S::DiagnosticLetterShowPlacements,
                        &S::DiagnosticLetterIncludeSequenceTitle, &S::InventoryLetterPrintWatchline, &S::InventoryLetterPrintArrows,
                        &S::InventoryLetterPrintGood, &S::InventoryLetterPrintStudentSignature,
                        &S::InventoryLetterPrintCounselorSignature, &S::InventoryLetterPrintAverageLine})
    expectKey(close, *s);
  for (const auto* s : {&S::ScoreReportScreenMessageLine1, &S::ScoreReportScreenMessageLine2, &S::ScoreReportScreenMessageLine3,
                        &S::DiagnosticLetterReportTitle, &S::DiagnosticLetterPlacementIntroduction})
    expectKey(close, *s);
}

TEST_F(DemoSettings, TestScreensAppearanceIsInTheStationFolderAndTheEssayDeviceBesideTheProgram) {
  // Test screen appearance is read from the station folder's copy.
  const ZoltTaIniSettings screens = ZoltTaIniSettings::in(QStringLiteral("C:\\ZOLTCPT\\"));
  using S = ZoltTaIniSettings;
  for (const auto* s : {&S::TestScreens, &S::PassageEngine, &S::ItemEngine, &S::BilingualEngine}) expectKeys(screens, *s);
  expectKey(screens, S::QuestionnaireVersion);
  EXPECT_TRUE(screens.profile().readSectionKeys(QStringLiteral("VUVU Test Options ")).contains(QStringLiteral("VUVU Indicator")))
      << "the section name keeps its trailing blank";
  // The essay input device is read from the program folder's copy and must be 1.
  EXPECT_EQ(ZoltTaIniSettings::in(QStringLiteral("C:\\QEX\\")).get(S::EssayInputDevice), 1);
}

// Every definition offered by a marker file in the work folder has a section,
// and every options key is written in the order of the options table.
TEST_F(DemoSettings, EveryOfferedOptionsFileHasEveryKeyInTableOrder) {
  // Marker files in the program folder, sorted by name. Each marker's file name is also the
  // section name in the options file.
  const QStringList markers = QDir(program()).entryList({QStringLiteral("*.COP")}, QDir::Files, QDir::Name);
  ASSERT_GE(markers.size(), 2);
  const ZoltOptsSettings options = ZoltOptsSettings::in(QStringLiteral("C:\\QEX\\ZOLTSET\\"));
  // Reading with an empty section name gives the keys in the order the options reader lists them.
  // Each marker's section must hold exactly these keys in this order.
  const QStringList expected = [&] {
    QStringList keys;
    for (const auto& [key, value] : options.read(QString()).values) keys.append(key);
    return keys;
  }();
  for (const QString& marker : markers) {
    EXPECT_EQ(options.profile().readSectionKeys(marker), expected) << marker.toStdString();
    // ReportCopies defaults to 10 when missing, so 0 must be written, and only the keyboard
    // section may have it.
    EXPECT_EQ(options.read(marker).get(ZoltOptsSettings::ReportCopies, 10) == 0,
              marker == QLatin1String("KEYBOARD.COP"))
        << "only the keyboard options use text panels";
  }
}

TEST_F(DemoSettings, EveryOfferedProfileGivesCatalogueTestsWithTheirOwnCodesTimesAndItemCounts) {
  // At least three profile markers are offered, each naming a section of the profiles file.
  const QStringList markers = QDir(program()).entryList({QStringLiteral("*.CPR")}, QDir::Files, QDir::Name);
  ASSERT_GE(markers.size(), 3);
  const TestCatalogue catalogue = TestCatalogue::in(QStringLiteral("C:\\QEX\\ZOLTTEST\\"));
  const ZoltProsSettings profiles = ZoltProsSettings::in(QStringLiteral("C:\\QEX\\ZOLTSET\\"));
  int choiceGroups = 0;
  int conditionals = 0;
  for (const QString& marker : markers) {
    const BranchingProfile profile = profiles.read(marker);
    ASSERT_FALSE(profile.tests.empty()) << marker.toStdString();
    for (const ProfileTest& test : profile.tests) {
      // A result of 0 means the test is not in the catalogue.
      const int n = CatalogueNumber(catalogue, test.file);
      if (n == 0) {
        // The reading profile's passage test has no content in this demo: the
        // station announces it as not installed. The inventories and the
        // writing sample are given by their names, from their own tables.
        EXPECT_TRUE(marker == QLatin1String("READING.CPR") || marker == QLatin1String("INVENTRY.CPR") ||
                    marker == QLatin1String("WRITING.CPR"))
            << test.file.toStdString();
        continue;
      }
      // Code, time limit and item count are compared as the catalogue's text.
      EXPECT_EQ(test.code, catalogue.text(n, TestCatalogue::Code));
      EXPECT_EQ(test.time, catalogue.text(n, TestCatalogue::TimeLimit));
      EXPECT_EQ(test.numberItems, catalogue.text(n, TestCatalogue::ItemCount));
      EXPECT_TRUE(test.postsToMain());
      // A test that checks for retests must use its own code for that check.
      if (test.checksRetest()) {
        EXPECT_EQ(test.retestCode, test.code);
      }
      // Status "1" marks a choice-group test and "2" a conditional test. Each true comparison adds
      // 1.
      choiceGroups += test.status == QLatin1String("1");
      conditionals += test.status == QLatin1String("2");
    }
  }
  EXPECT_GE(choiceGroups, 2) << "a choice group offers at least two tests";
  EXPECT_GE(conditionals, 2) << "the choice profile and the download profile each have a conditional test";
}

}  // namespace
}  // namespace democollege::testing
