/*
 * Writes the college's settings files through the core settings classes. Each writer fills a
 * SettingsWriter with chained set calls keyed by one settings class's enumerators, then hands it
 * to writeTo on an object of that class built on the target file. WriteSettingsFiles always writes
 * four files into the program folder: the station configuration, identification, report settings
 * and the essay input device. When a station folder is named, it also writes a second station
 * configuration there plus the test-screen settings. The current testing period comes from the
 * calendar, and the college's name, address and ID come from DemoInstitution.
 */
#include "democollege/DemoSettings.h"

#include "core/BuildSettings.h"
#include "core/StdCloseSettings.h"
#include "core/StdIdSettings.h"
#include "core/ZoltTaIniSettings.h"
#include "core/ZoltTaSettings.h"
#include "democollege/SettingsWriter.h"

namespace democollege {
namespace {

using core::StdCloseSettings;
using core::StdIdSettings;
using core::ZoltTaIniSettings;
using core::ZoltTaSettings;

// Builds one full station configuration; WriteSettingsFiles calls it once for the program folder
// and once more for the station folder. Only the file differs between the two calls. Two paths
// come from folders.stationDir. The response directory is stationDir with "RESPONSE\\" appended
// and no separator added, so stationDir must already end in a backslash for this to name a
// subfolder.
void writeStationConfiguration(const QString& file, const DemoFolders& folders, const DemoCalendar& calendar) {
  using S = ZoltTaSettings;
  // Collects every keyed value first; nothing reaches the file until writeTo below.
  SettingsWriter settings;
  settings.set(S::StationDir2, folders.stationDir)
      .set(S::LocalServer, true)
      .set(S::ClientServer, false)
      .set(S::IncludeOpenSessionInQex, true)
      .set(S::IncludePreviewTestsInQex, true)
      .set(S::EraseZoltCptData, false)
      .set(S::ScreenResolution, 0)
      .set(S::SimplifyNameLogin, false)
      .set(S::StudentLoginIdOrSsn, 0)
      .set(S::RemoveStudentIdDashes, false)
      .set(S::PrefaceStudentIdWithLetter, false)
      .set(S::CustomizeSsnIdRequest, true)
      .set(S::CustomizeSsnIdMessage1, QStringLiteral("Enter your Cedar Valley student ID number."))
      .set(S::CustomizeSsnIdMessage2, QStringLiteral("New students may use their Social Security number."))
      .set(S::RequireTestAdministratorKeystroke, false)
      .set(S::RemoveTimeButton, false)
      .set(S::AskConfirmationForTestChoice, true)
      .set(S::RemovePpReferences, true)
      .set(S::RemoveReferencesToSsn, false)
      .set(S::UseWirmSetup, false)
      .set(S::DisplayCptOptions, true)
      .set(S::DisplayCompassOptions, false)
      .set(S::DisplayClassDiagnosticsOptions, true)
      .set(S::DisplayRemoteTestingOptions, false)
      .set(S::ShowCourseSelection, false)
      .set(S::DisplaySection, true)
      .set(S::DisplayCourse, true)
      .set(S::DisplayInstructor, true)
      .set(S::DisplayTime, true)
      .set(S::CourseListOrder, 0)
      .set(S::ActivateInAutoPostMode, false)
      .set(S::ChangeDisplayResolution, false)
      .set(S::DisplayResolutionSize, 0)
      .set(S::SuppressConfirmation, false)
      .set(S::CurrentTestingPeriod, calendar.current().number)
      .set(S::CollegeId, QString::fromLatin1(DemoInstitution::kCollegeId))
      .set(S::FloppyDrive, 0)
      .set(S::NumberOfTestingPeriods, 1)
      .set(S::GeneralScreens, {1, 0, 1, 0, 1, 1})
      .set(S::PostUpdatesFromDuplicateQuestionnaire, true)
      .set(S::PostUpdatesFromDuplicateAddress, true)
      .set(S::PassageHelp, {1, 1, 1, 0, 0, 1})
      .set(S::PassageKeyboardHelp, {1, 1, 1, 0, 0, 1})
      .set(S::PassageCptInterface, false)
      .set(S::ItemHelp, {1, 2, 2, 0, 1, 1})
      .set(S::ItemCptInterface, false)
      .set(S::ReportKeyboard, 1)
      .set(S::ReportCptInterface, 1)
      .set(S::ResponseFileType, 1)
      .set(S::ResponseFileFields, 1)
      .set(S::ServerUserExitPath, QString())
      .set(S::ResponseFileDirectory, folders.stationDir + QStringLiteral("RESPONSE\\"))
      .set(S::ExecuteUserExit, false)
      .set(S::AtbLetterHead, 0)
      .set(S::LetterDate, true);
  // The values that ZoltTaSettings sets through its own methods rather than by key are written
  // after the keyed values, on the same target object.
  const ZoltTaSettings target(file);
  settings.writeTo(target);
  target.setRemoteStationChecks(true, true, true);
  target.setPrepareResponseFile(true);
  // Installs testing period 1 as the calendar's current period, which agrees with
  // NumberOfTestingPeriods 1 and CurrentTestingPeriod above.
  target.setTestingPeriodToInstall(1, calendar.current().number);
  // The administrator combination is not set here; it is the build's default.
  target.setAdministratorCombination(core::BuildSettings().defaultAdminCombination());
  // The same DemoInstitution constants also fill setupsch.dbf, so the configuration and the setup
  // table name the college identically.
  target.setInstitution({QString::fromLatin1(DemoInstitution::kName), QString::fromLatin1(DemoInstitution::kStreet),
                         QString::fromLatin1(DemoInstitution::kCity), QString::fromLatin1(DemoInstitution::kState),
                         QString::fromLatin1(DemoInstitution::kZip)});
}

// Writes the identification settings. The testing-period label and number both come from
// calendar.current(), so they match the period number stored in the station configuration.
void writeIdentification(const QString& file, const DemoCalendar& calendar) {
  using S = StdIdSettings;
  // The keyed values are written to the file only by the writeTo call at the end.
  SettingsWriter settings;
  // Each kind of lookup on one code question: the high school typed and
  // checked, the major from a list by name, the transfer college from a list
  // by code with its name beside it.
  settings.set(S::HsCodeMethod, 1)
      .set(S::MajorCodeMethod, 4)
      .set(S::TransferCodeMethod, 3)
      .set(S::ShowVerificationScreen, true)
      .set(S::ShowIdScreen, true)
      .set(S::ShowEmailAddressScreen, true)
      .set(S::ShowDisclosureScreen, true)
      .set(S::ShowRetestInterruptScreen, true)
      .set(S::RetestTpSearch, 2)
      .set(S::ShowDuplicateNameInterruptScreen, true)
      .set(S::DuplicateNameTpSearch, 2)
      .set(S::ShowQuestionnaireInterruptScreen, true)
      .set(S::QuestionnaireTpSearch, 2)
      .set(S::DefaultOperations, 1)
      .set(S::VerificationScreenMessageLine1, QStringLiteral("Please check your name, ID and birth date."))
      .set(S::VerificationScreenMessageLine2, QStringLiteral("Your scores are filed under this information."))
      .set(S::IdDataType, false)
      .set(S::IdDataSize, 7)
      .set(S::CurrentTestingPeriodName, calendar.current().label)
      .set(S::CurrentTestingPeriodNumber, calendar.current().number)
      .set(S::CptVersion, 3);
  // The StdIdSettings object exists only for this call and is bound to the given file.
  settings.writeTo(StdIdSettings(file));
}

// Writes the report settings: the score report, the counseling report, the assessment, placement
// and diagnostic letters, and the inventory letter. The third diagnostic screen line is set to an
// empty QString, so the file does hold that key, with nothing in it.
void writeReports(const QString& file) {
  using S = StdCloseSettings;
  SettingsWriter settings;
  // The keys run report by report, each report's formats before its show flags and message lines.
  settings.set(S::ScoreReportCptFormat, 1)
      .set(S::ScoreReportTestScoreFormat, 2)
      .set(S::ScoreReportCptScoreFormat, 1)
      .set(S::ScoreReportProgramMajor, 2)
      .set(S::ScoreReportUsePlacementStatements, true)
      .set(S::ScoreReportShowPlacements, true)
      .set(S::ScoreReportShowCollegeName, true)
      .set(S::ScoreReportShowCollegeAddress, true)
      .set(S::ScoreReportShowDate, true)
      .set(S::ScoreReportShowProgramMajor, true)
      .set(S::ScoreReportShowProgramMajorMessage, true)
      .set(S::ScoreReportShowBirthDate, false)
      .set(S::ScoreReportScreenMessageLine1, QStringLiteral("Please take your printed score report to the Advising Center"))
      .set(S::ScoreReportScreenMessageLine2, QStringLiteral("in Room 112 of the Student Services Building."))
      .set(S::ScoreReportScreenMessageLine3, QStringLiteral("Press Print for a copy, or Done to finish."))
      .set(S::CounselingReportCptFormat, 1)
      .set(S::CounselingReportTestScoreFormat, 2)
      .set(S::CounselingReportCptScoreFormat, 1)
      .set(S::AssessmentLetterCptScoreFormat, 1)
      .set(S::AssessmentLetterShowPlacements, true)
      .set(S::AssessmentLetterShowPlacementDate, true)
      .set(S::PlacementLetterShowPlacementDate, false)
      .set(S::DiagnosticLetterShowReportTitle, true)
      .set(S::DiagnosticLetterShowCollegeName, true)
      .set(S::DiagnosticLetterShowCollegeAddress, true)
      .set(S::DiagnosticLetterShowDate, true)
      .set(S::DiagnosticLetterUsePlacementStatements, true)
      .set(S::DiagnosticLetterShowPlacements, true)
      .set(S::DiagnosticLetterIncludeSequenceTitle, false)
      .set(S::DiagnosticLetterReportTitle, QStringLiteral("Mathematics Diagnostic Report"))
      .set(S::DiagnosticLetterPlacementIntroduction, QStringLiteral("Based on your results, your mathematics placement is:"))
      .set(S::DiagnosticLetterScreenMessageLine1, QStringLiteral("Your diagnostic report shows the topics to review."))
      .set(S::DiagnosticLetterScreenMessageLine2, QStringLiteral("Free review sessions meet in the Math Center, Room 204."))
      .set(S::DiagnosticLetterScreenMessageLine3, QString())
      .set(S::InventoryLetterPrintScores, 1)
      .set(S::InventoryLetterNorms, 0)
      .set(S::InventoryLetterPrintWatchline, true)
      .set(S::InventoryLetterPrintArrows, true)
      .set(S::InventoryLetterPrintGood, true)
      .set(S::InventoryLetterPrintStudentSignature, true)
      .set(S::InventoryLetterPrintCounselorSignature, true)
      .set(S::InventoryLetterPrintAverageLine, false);
  // One writeTo call carries every report key to the file.
  settings.writeTo(StdCloseSettings(file));
}

// Writes the test-screen and engine settings. It is used only for a remote station, into the
// station folder's copy of the same file name that writeEssayDevice uses in the program folder.
void writeTestScreens(const QString& file) {
  using S = ZoltTaIniSettings;
  SettingsWriter settings;
  // Each list is handed to set as one value under a single key.
  settings.set(S::TestScreens, {2, 1, 1, 0, 0, 1})
      .set(S::PassageEngine, {1, 1, 1, 0, 0, 1})
      .set(S::ItemEngine, {1, 2, 0, 0, 0, 1})
      .set(S::BilingualEngine, {0, 1, 0, 0, 0, 1})
      .set(S::QuestionnaireVersion, QStringLiteral("1"));
  settings.writeTo(ZoltTaIniSettings(file));
}

// Sets the essay input device, the only key written to the program folder's copy of this file.
void writeEssayDevice(const QString& file) {
  SettingsWriter settings;
  // This is the only key this function sets.
  settings.set(ZoltTaIniSettings::EssayInputDevice, 1);
  settings.writeTo(ZoltTaIniSettings(file));
}

}  // namespace

// Writes every settings file. The program-folder files come first and do not depend on whether a
// station exists.
void WriteSettingsFiles(const DemoFolders& folders, const DemoCalendar& calendar) {
  // Joins the program folder with one of the classes' kFileName constants, which are plain C
  // strings, so they are converted with fromLatin1.
  const auto programFile = [&folders](const char* name) { return folders.in(folders.program, QString::fromLatin1(name)); };
  writeStationConfiguration(programFile(ZoltTaSettings::kFileName), folders, calendar);
  writeIdentification(programFile(StdIdSettings::kFileName), calendar);
  writeReports(programFile(StdCloseSettings::kFileName));
  writeEssayDevice(programFile(ZoltTaIniSettings::kFileName));
  // With no station folder, only the four program-folder files are written.
  if (folders.station.isEmpty()) return;
  // A remote station works in its station folder and reads its copies there.
  writeStationConfiguration(folders.in(folders.station, QString::fromLatin1(ZoltTaSettings::kFileName)), folders, calendar);
  // In the station folder, the ZOLTTA.ini copy receives the test-screen settings instead of the
  // essay device key.
  writeTestScreens(folders.in(folders.station, QString::fromLatin1(ZoltTaIniSettings::kFileName)));
}

}  // namespace democollege
