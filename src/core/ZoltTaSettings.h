#pragma once
// "ZOLT_TA.ini" in WorkDir (its [Directories] key first from the copy in
// ExeDir): the station configuration, written by the college's setup tools.

#include "core/SettingsFile.h"

namespace core {

struct InstitutionAddress {
  QString name;
  QString street;
  QString city;
  QString state;
  QString zip;

  bool operator==(const InstitutionAddress&) const = default;
};

class ZoltTaSettings : public SettingsFile {
 public:
  static constexpr const char* kFileName = "ZOLT_TA.ini";

  using SettingsFile::SettingsFile;
  // The file in a folder given as a drive text (WorkDir or ExeDir).
  static ZoltTaSettings in(const QString& folder);

  static constexpr TextSetting StationDir2{"Directories", {"StationDir2", "C:\\ZOLTCPT\\"}};

  static constexpr FlagSetting LocalServer{"Server", {"Local Server", true}};
  static constexpr FlagSetting ClientServer{"Server", {"Client Server", false}};

  static constexpr FlagSetting IncludeOpenSessionInQex{"QEX Options", {"Include Open Session in QEX", true}};
  static constexpr FlagSetting IncludePreviewTestsInQex{"QEX Options", {"Include Preview Tests in QEX", false}};
  static constexpr FlagSetting EraseZoltCptData{"QEX Options", {"Erase ZOLTCPT Data", false}};
  static constexpr IntegerSetting ScreenResolution{"QEX Options", {"Screen Resolution", 0}};
  // Off: the examinee screens stay 640 x 480 pixels on a larger display.
  static constexpr FlagSetting ScaleExamineeScreens{"QEX Options", {"Scale Examinee Screens", true}};
  // Seconds the user exit or the suite's closing program may run before the
  // administrator is asked whether to wait on or stop it and go on; 0: no limit.
  static constexpr IntegerSetting OutsideProgramTimeLimit{"QEX Options", {"Outside Program Time Limit", 120}};
  static constexpr FlagSetting SimplifyNameLogin{"QEX Options", {"Simplify Name Login", false}};
  static constexpr IntegerSetting StudentLoginIdOrSsn{"QEX Options", {"Student Login - ID or SSN", 0}};
  static constexpr FlagSetting RemoveStudentIdDashes{"QEX Options", {"Remove Student ID Dashes", false}};
  static constexpr FlagSetting PrefaceStudentIdWithLetter{"QEX Options", {"Preface Student ID with Letter", false}};
  static constexpr TextSetting PrefaceLetter{"QEX Options", {"Preface Letter", " "}};
  static constexpr FlagSetting CustomizeSsnIdRequest{"QEX Options", {"Customize SSN-ID Request", false}};
  static constexpr TextSetting CustomizeSsnIdMessage1{"QEX Options", {"Customize SSN-ID Message 1", " "}};
  static constexpr TextSetting CustomizeSsnIdMessage2{"QEX Options", {"Customize SSN-ID Message 2", " "}};
  static constexpr FlagSetting RequireTestAdministratorKeystroke{"QEX Options", {"Require Test Administrator Keystroke", false}};
  static constexpr FlagSetting RemoveTimeButton{"QEX Options", {"Remove Time Button", false}};
  static constexpr FlagSetting AskConfirmationForTestChoice{"QEX Options", {"Ask Confirmation for test choice", true}};
  static constexpr FlagSetting RemovePpReferences{"QEX Options", {"Remove PP References", false}};
  static constexpr FlagSetting RemoveReferencesToSsn{"QEX Options", {"Remove References to SSN", false}};

  static constexpr FlagSetting UseWirmSetup{"General Options", {"Use WIRM Setup", false}};
  static constexpr FlagSetting DisplayCptOptions{"General Options", {"Display CPT Options", false}};
  static constexpr FlagSetting DisplayCompassOptions{"General Options", {"Display Compass Options", false}};
  static constexpr FlagSetting DisplayClassDiagnosticsOptions{"General Options", {"Display Class Diagnostics Options", false}};
  static constexpr FlagSetting DisplayRemoteTestingOptions{"General Options", {"Display Remote Testing Options", false}};

  static constexpr FlagSetting ShowCourseSelection{"Class Diagnostics", {"Show Course Selection", false}};
  static constexpr FlagSetting DisplaySection{"Class Diagnostics", {"Display Section", true}};
  static constexpr FlagSetting DisplayCourse{"Class Diagnostics", {"Display Course", true}};
  static constexpr FlagSetting DisplayInstructor{"Class Diagnostics", {"Display Instructor", true}};
  static constexpr FlagSetting DisplayTime{"Class Diagnostics", {"Display Time", true}};
  static constexpr IntegerSetting CourseListOrder{"Class Diagnostics", {"Order", 0}};

  static constexpr FlagSetting ActivateInAutoPostMode{"Remote Testing", {"Activate in Auto Post Mode", false}};
  static constexpr FlagSetting ChangeDisplayResolution{"Remote Testing", {"Change Display Resolution", false}};
  static constexpr IntegerSetting DisplayResolutionSize{"Remote Testing", {"Display Resolution Size", 0}};
  static constexpr FlagSetting SuppressConfirmation{"Remote Testing", {"Suppress Confirmation", false}};
  static constexpr IntegerSetting CurrentTestingPeriod{"Remote Testing", {"Current Testing Period", 0}};
  static constexpr TextSetting CollegeId{"Remote Testing", {"College ID", ""}};
  static constexpr IntegerSetting FloppyDrive{"Remote Testing", {"Floppy Drive", 0}};
  static constexpr TextSetting DateTimeOfSetupUpload{"Remote Testing", {"DateTime of Setup Upload", ""}};
  static constexpr IntegerSetting NumberOfTestingPeriods{"Remote Testing", {"Number of Testing Periods", 1}};

  // Screen appearance (values as the screens define them).
  static constexpr AppearanceSettings GeneralScreens{
      "Test Options",
      {"Indicator", 1}, {"Indicator Method", 0}, {"Background Color", 0},
      {"Text Color", 0}, {"Item Outline", 0},    {"Item Invert", 1}};
  static constexpr AppearanceSettings PassageHelp{
      "RAVK Test Options",
      {"Indicator", 1}, {"Indicator Method", 1}, {"Background Color", 1},
      {"Text Color", 0}, {"Item Outline", 0},    {"Item Invert", 1}};
  static constexpr AppearanceSettings PassageKeyboardHelp{
      "RAVK Test Options",
      {"RAVK Indicator", 1},  {"RAVK Indicator Method", 1}, {"RAVK Background Color", 1},
      {"RAVK Text Color", 0}, {"RAVK Item Outline", 0},     {"RAVK Item Invert", 1}};
  static constexpr FlagSetting PassageCptInterface{"RAVK Test Options", {"RAVK CPT Interface", false}};
  static constexpr AppearanceSettings ItemHelp{
      "VUVU Test Options",
      {"VUVU Indicator", 1},  {"VUVU Indicator Method", 2}, {"VUVU Background Color", 0},
      {"VUVU Text Color", 0}, {"VUVU Item Outline", 0},     {"VUVU Item Invert", 1}};
  // The item engine's keyboard help reads the same keys with another default.
  static constexpr AppearanceSettings ItemKeyboardHelp{
      "VUVU Test Options",
      {"VUVU Indicator", 1},  {"VUVU Indicator Method", 0}, {"VUVU Background Color", 0},
      {"VUVU Text Color", 0}, {"VUVU Item Outline", 0},     {"VUVU Item Invert", 1}};
  static constexpr FlagSetting ItemCptInterface{"VUVU Test Options", {"VUVU CPT Interface", false}};

  static constexpr FlagSetting PostUpdatesFromDuplicateQuestionnaire{
      "Test Options", {"Post Updates from Duplicate Questionnaire", false}};
  static constexpr FlagSetting PostUpdatesFromDuplicateAddress{"Test Options", {"Post Updates from Duplicate Address", false}};

  static constexpr IntegerSetting ReportKeyboard{"Testing Options", {"Keyboard", 1}};
  static constexpr IntegerSetting ReportCptInterface{"Testing Options", {"CPT Interface", 1}};

  static constexpr IntegerSetting ResponseFileType{"Response File", {"Response File Type", 1}};
  static constexpr IntegerSetting ResponseFileFields{"Response File", {"Fields", 1}};
  static constexpr TextSetting ServerUserExitPath{"Response File", {"Server User Exit Path", ""}};
  static constexpr TextSetting ResponseFileDirectory{"Response File", {"Response File Directory", ""}};
  static constexpr FlagSetting ExecuteUserExit{"Response File", {"Execute User Exit", false}};

  static constexpr IntegerSetting AtbLetterHead{"Nuvik ATB Letter", {"Letter Head", 0}};
  static constexpr FlagSetting LetterDate{"Letter", {"Date", true}};

  // The folder text with a trailing backslash.
  QString stationDir() const;

  // A local station always consults earlier records and checks names and
  // retests; a remote one only when its settings say so.
  bool completeReporting(bool remoteMode) const;
  bool nameCheck(bool remoteMode) const;
  bool retestCheck(bool remoteMode) const;
  // "Prepare file": never on a remote station.
  bool prepareResponseFile(bool remoteMode) const;

  // [Remote Testing] "Testing Period " + n, default the current testing period.
  int testingPeriodToInstall(int n, int currentTestingPeriod) const;

  // [Administrative Exit] "Password", unscrambled; without it the built-in
  // default combination (BuildSettings).
  QString administratorCombination() const;

  // [Institution]: the score report and placement letter read it with empty
  // defaults, the diagnostic and ATB letters with texts of their own.
  InstitutionAddress institution() const;
  InstitutionAddress institutionForDiagnosticLetter() const;
  InstitutionAddress institutionForAtbLetter() const;

  // Writers of the keys whose reading has rules of its own (setup tools).
  void setRemoteStationChecks(bool completeReporting, bool nameCheck, bool retestCheck) const;
  void setPrepareResponseFile(bool prepare) const;
  void setTestingPeriodToInstall(int n, int testingPeriod) const;
  void setAdministratorCombination(const QString& combination) const;  // stored scrambled
  void setInstitution(const InstitutionAddress& address) const;

 private:
  InstitutionAddress institution(const InstitutionAddress& defaults) const;
};

}  // namespace core
