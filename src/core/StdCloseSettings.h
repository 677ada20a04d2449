/*
 * Names the keys of StdClose.ini that the reports and letters read. Each is a constant pairing a
 * section with a key name and its default, for the typed get and set of SettingsFile. The file is
 * reached through StdCloseSettings::in, which places kFileName in a folder. Key names such as "CPT
 * Format" or "Show Placements" recur in several sections and are a separate setting in each, with
 * its own default.
 */
#pragma once
// "StdClose.ini" in WorkDir: layout and content of the reports and letters.

#include "core/SettingsFile.h"

namespace core {

// Adds no state to SettingsFile, only the constructor, in() and key constants, so objects read and
// write as SettingsFile does.
class StdCloseSettings : public SettingsFile {
 public:
  static constexpr const char* kFileName = "StdClose.ini";

  using SettingsFile::SettingsFile;
  static StdCloseSettings in(const QString& folder);

  // Program path and parameters, split at the first blank; carried only.
  static constexpr TextSetting ReportExit1{"Reports", {"Report Exit #1", ""}};
  static constexpr TextSetting ReportExit2{"Reports", {"Report Exit #2", ""}};

  // Integer format choices for the score report; defaults are 1 for the two CPT formats and 2 for
  // test/score and program/major.
  static constexpr IntegerSetting ScoreReportCptFormat{"Score Report", {"CPT Format", 1}};
  static constexpr IntegerSetting ScoreReportTestScoreFormat{"Score Report", {"Test/Score Format", 2}};
  static constexpr IntegerSetting ScoreReportCptScoreFormat{"Score Report", {"CPT Score Format", 1}};
  // "Program/Major" (an integer) and "Show Program/Major" (a flag, below) are different keys of
  // the same section.
  static constexpr IntegerSetting ScoreReportProgramMajor{"Score Report", {"Program/Major", 2}};
  // What the score report shows: these default on, while program/major, its message and birth date
  // default off.
  static constexpr FlagSetting ScoreReportUsePlacementStatements{"Score Report", {"Use Placement Statements", true}};
  static constexpr FlagSetting ScoreReportShowPlacements{"Score Report", {"Show Placements", true}};
  static constexpr FlagSetting ScoreReportShowCollegeName{"Score Report", {"Show College Name", true}};
  static constexpr FlagSetting ScoreReportShowCollegeAddress{"Score Report", {"Show College Address", true}};
  static constexpr FlagSetting ScoreReportShowDate{"Score Report", {"Show Date", true}};
  static constexpr FlagSetting ScoreReportShowProgramMajor{"Score Report", {"Show Program/Major", false}};
  static constexpr FlagSetting ScoreReportShowProgramMajorMessage{"Score Report", {"Show Program/Major Message", false}};
  static constexpr FlagSetting ScoreReportShowBirthDate{"Score Report", {"Show BirthDate", false}};
  // Three free lines of on-screen text, empty unless the file sets them.
  static constexpr TextSetting ScoreReportScreenMessageLine1{"Score Report", {"Screen Message Line 1", ""}};
  static constexpr TextSetting ScoreReportScreenMessageLine2{"Score Report", {"Screen Message Line 2", ""}};
  static constexpr TextSetting ScoreReportScreenMessageLine3{"Score Report", {"Screen Message Line 3", ""}};

  // Same key names and defaults as the score report's, but read from the Counseling Report
  // section, so the two reports can differ.
  static constexpr IntegerSetting CounselingReportCptFormat{"Counseling Report", {"CPT Format", 1}};
  static constexpr IntegerSetting CounselingReportTestScoreFormat{"Counseling Report", {"Test/Score Format", 2}};
  static constexpr IntegerSetting CounselingReportCptScoreFormat{"Counseling Report", {"CPT Score Format", 1}};

  static constexpr IntegerSetting AssessmentLetterCptScoreFormat{"Assessment and Placement Letter", {"CPT Score Format", 1}};
  static constexpr FlagSetting AssessmentLetterShowPlacements{"Assessment and Placement Letter", {"Show Placements", true}};
  static constexpr FlagSetting AssessmentLetterShowPlacementDate{"Assessment and Placement Letter", {"Show Placement Date", false}};
  // A section of its own: the assessment letter's Show Placement Date does not change this one.
  static constexpr FlagSetting PlacementLetterShowPlacementDate{"Placement Letter", {"Show Placement Date", false}};

  static constexpr FlagSetting DiagnosticLetterShowReportTitle{"VUVU Diagnostic Letter", {"Show Report Title", true}};
  static constexpr FlagSetting DiagnosticLetterShowCollegeName{"VUVU Diagnostic Letter", {"Show College Name", true}};
  static constexpr FlagSetting DiagnosticLetterShowCollegeAddress{"VUVU Diagnostic Letter", {"Show College Address", true}};
  static constexpr FlagSetting DiagnosticLetterShowDate{"VUVU Diagnostic Letter", {"Show Date", true}};
  static constexpr FlagSetting DiagnosticLetterUsePlacementStatements{"VUVU Diagnostic Letter", {"Use Placement Statements", true}};
  // Unlike the score report, this letter leaves placements off by default while still using
  // placement statements.
  static constexpr FlagSetting DiagnosticLetterShowPlacements{"VUVU Diagnostic Letter", {"Show Placements", false}};
  static constexpr FlagSetting DiagnosticLetterIncludeSequenceTitle{"VUVU Diagnostic Letter", {"Include Sequence Title", false}};
  // Both text keys here default to set wording rather than empty text.
  static constexpr TextSetting DiagnosticLetterReportTitle{"VUVU Diagnostic Letter", {"Report Title", "Mathematics Diagnostic Report"}};
  static constexpr TextSetting DiagnosticLetterPlacementIntroduction{
      "VUVU Diagnostic Letter", {"Placement Introduction", "Your course placements are:"}};
  static constexpr TextSetting DiagnosticLetterScreenMessageLine1{"VUVU Diagnostic Letter", {"Screen Message Line 1", ""}};
  static constexpr TextSetting DiagnosticLetterScreenMessageLine2{"VUVU Diagnostic Letter", {"Screen Message Line 2", ""}};
  static constexpr TextSetting DiagnosticLetterScreenMessageLine3{"VUVU Diagnostic Letter", {"Screen Message Line 3", ""}};

  // Print Scores and Norms are integers (defaults 1 and 0); the rest of this section are flags,
  // all on except the average line.
  static constexpr IntegerSetting InventoryLetterPrintScores{"OBRU Letter", {"Print Scores", 1}};
  static constexpr IntegerSetting InventoryLetterNorms{"OBRU Letter", {"Norms", 0}};
  static constexpr FlagSetting InventoryLetterPrintWatchline{"OBRU Letter", {"Print Watchline", true}};
  static constexpr FlagSetting InventoryLetterPrintArrows{"OBRU Letter", {"Print Arrows", true}};
  static constexpr FlagSetting InventoryLetterPrintGood{"OBRU Letter", {"Print Good", true}};
  static constexpr FlagSetting InventoryLetterPrintStudentSignature{"OBRU Letter", {"Print Student Signature", true}};
  static constexpr FlagSetting InventoryLetterPrintCounselorSignature{"OBRU Letter", {"Print Counselor Signature", true}};
  static constexpr FlagSetting InventoryLetterPrintAverageLine{"OBRU Letter", {"Print Average Line", false}};
};

}  // namespace core
