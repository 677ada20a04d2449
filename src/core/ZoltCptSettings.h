#pragma once
// "ZOLTCPT.ini", written by the station: in StationDir, and a copy in every
// open-session folder. It holds the last choices of the Start Testing dialog
// and the download panel, the session status and copies of the testing
// options and branching profile in force, which the closing step, the
// open-session review and outside programs read back.

#include "core/SettingsFile.h"
#include "core/ZoltOptsSettings.h"
#include "core/ZoltProsSettings.h"

namespace core {

class ZoltCptSettings : public SettingsFile {
 public:
  static constexpr const char* kFileName = "ZOLTCPT.ini";

  using SettingsFile::SettingsFile;
  static ZoltCptSettings in(const QString& folder);

  static constexpr TextSetting StationDir2{"Directories", {"StationDir2", "C:\\ZOLTCPT\\"}};

  static constexpr FlagSetting StopBetweenExaminees{"ZOLT Start Testing", {"Stop", true}};
  static constexpr TextSetting StartBranchingProfile{"ZOLT Start Testing", {"Branching Profile", ""}};
  static constexpr TextSetting StartTestingOptions{"ZOLT Start Testing", {"Testing Options", ""}};

  static constexpr FlagSetting AccuplacerAutoStop{"Accuplacer Start Testing", {"Auto Stop", false}};
  static constexpr TextSetting AccuplacerBranchingProfile{"Accuplacer Start Testing", {"Branching Profile", ""}};
  static constexpr TextSetting AccuplacerTestingOptions{"Accuplacer Start Testing", {"Testing Options", ""}};

  // Open-session copy: 1 while the session is open on a station, 0 when it was
  // broken off. The open-session review reads it with default 2.
  static constexpr IntegerSetting StatusActive{"Status", {"Active", 0}};
  static constexpr IntegerSetting StatusActiveForReview{"Status", {"Active", 2}};

  // [Current Testing Options] as its readers take it (defaults differ from
  // ZOLTOpts.ini). The appearance keys are those of ZoltOptsSettings.
  static constexpr const char* kCurrentTestingOptions = "Current Testing Options";
  static constexpr TextSetting CurrentTestingOptionsFile{kCurrentTestingOptions, {"Testing Options", ""}};
  static constexpr IntegerSetting CurrentMouseKey{kCurrentTestingOptions, {"Mouse_Key", 1}};
  static constexpr IntegerSetting CurrentCptButtons{kCurrentTestingOptions, {"CPT Buttons", 1}};
  static constexpr IntegerSetting CurrentBasicRpt{kCurrentTestingOptions, {"BasicRpt", 3}};
  static constexpr IntegerSetting CurrentBasicNo{kCurrentTestingOptions, {"Basic_No", 1}};
  static constexpr IntegerSetting CurrentPlaceOpt{kCurrentTestingOptions, {"PlaceOpt", 0}};
  static constexpr FlagSetting CurrentPrintReport{kCurrentTestingOptions, {"Prnrept", false}};  // + n, 1-10
  static constexpr IntegerSetting CurrentReportCopies{kCurrentTestingOptions, {"Rept_no", 1}};  // + n, 1-10
  static constexpr TextSetting CurrentQuestionnaireVersion{kCurrentTestingOptions, {"Rept_No5", "1"}};
  static constexpr TextSetting CurrentRegistrationCode{kCurrentTestingOptions, {"Rept_No6", "1"}};
  static constexpr FlagSetting CurrentAddress{kCurrentTestingOptions, {"Address", false}};
  static constexpr FlagSetting CurrentQuestions{kCurrentTestingOptions, {"Questions", false}};

  // [Current Branching Profile] as the closing step and the review read it.
  static constexpr const char* kCurrentBranchingProfile = "Current Branching Profile";
  static constexpr TextSetting CurrentBranchingProfileFile{kCurrentBranchingProfile, {"Branching Profile", ""}};
  static constexpr IntegerSetting CurrentNumberOfTests{kCurrentBranchingProfile, {"Number of Tests", 0}};
  static constexpr TextSetting CurrentFile{kCurrentBranchingProfile, {"File ", ""}};                       // + n
  static constexpr TextSetting CurrentCode{kCurrentBranchingProfile, {"Code ", ""}};                       // + n
  static constexpr TextSetting CurrentPrintSubscore{kCurrentBranchingProfile, {"Print Subscore ", "0"}};  // + n

  // The folder text with a trailing backslash.
  QString stationDir() const;

  // Erases [Current Testing Options] and writes "Testing Options" (the file
  // name) and every key of the options table in table order, except that
  // "Rept_No10" is written as "CPT Buttons" and "MDTPCPT" as "MDTPGENECPT".
  // One atomic replacement of the file.
  void writeCurrentTestingOptions(const TestingOptions& options) const;

  // Erases [Current Branching Profile] and writes "Branching Profile" (the
  // file name), "Number of Tests" and, for every entry with a file, numbered
  // 1, 2, ... in profile order: "File ", "Code ", "Time ", "Status ",
  // "Label ", "Print Subscore ", "Check Retest ", when it checks retests
  // "Retest Code " (the entry's own code) and "Retest Number ", then "Main ",
  // "Aux ", "Auxiliary Number ", "Number Items ". Entries without a file are
  // left out and the rest closes up, so the copy has no gaps.
  void writeCurrentBranchingProfile(const BranchingProfile& branchingProfile) const;
};

}  // namespace core
