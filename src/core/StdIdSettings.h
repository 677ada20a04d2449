#pragma once
// "STDID.ini" in WorkDir: identification screens, the testing period's name
// and the CPT version.

#include "core/SettingsFile.h"

namespace core {

class StdIdSettings : public SettingsFile {
 public:
  static constexpr const char* kFileName = "STDID.ini";

  using SettingsFile::SettingsFile;
  static StdIdSettings in(const QString& folder);

  static constexpr IntegerSetting HsCodeMethod{"Options", {"HS Code Method", 3}};
  static constexpr IntegerSetting MajorCodeMethod{"Options", {"Major Code Method", 3}};
  static constexpr IntegerSetting TransferCodeMethod{"Options", {"Transfer Code Method", 3}};

  static constexpr FlagSetting ShowVerificationScreen{"Settings", {"Show Name/ID/BD Verification Screen", true}};
  static constexpr FlagSetting ShowIdScreen{"Settings", {"Show ID Screen", false}};
  static constexpr FlagSetting ShowEmailAddressScreen{"Settings", {"Show Email Address Screen", false}};
  static constexpr FlagSetting ShowDisclosureScreen{"Settings", {"Show Disclosure Screen", false}};
  static constexpr FlagSetting ShowRetestInterruptScreen{"Settings", {"Show Retest Interrupt Screen", false}};
  static constexpr IntegerSetting RetestTpSearch{"Settings", {"Retest TP Search", 1}};
  static constexpr FlagSetting ShowDuplicateNameInterruptScreen{"Settings", {"Show Duplicate Name Interrupt Screen", false}};
  static constexpr IntegerSetting DuplicateNameTpSearch{"Settings", {"Duplicate Name TP Search", 1}};
  static constexpr FlagSetting ShowQuestionnaireInterruptScreen{"Settings", {"Show Questionnaire Interrupt Screen", false}};
  static constexpr IntegerSetting QuestionnaireTpSearch{"Settings", {"Questionnaire TP Search", 1}};
  static constexpr IntegerSetting DefaultOperations{"Settings", {"Default Operations", 1}};
  static constexpr TextSetting VerificationScreenMessageLine1{"Settings", {"Verification Screen Message Line 1", ""}};
  static constexpr TextSetting VerificationScreenMessageLine2{"Settings", {"Verification Screen Message Line 2", ""}};
  static constexpr FlagSetting IdDataType{"Settings", {"ID Data Type", false}};  // on: the ID is text, off: digits
  static constexpr IntegerSetting IdDataSize{"Settings", {"ID Data Size", 8}};

  static constexpr TextSetting CurrentTestingPeriodName{"Testing Periods", {"Current Name", ""}};
  static constexpr IntegerSetting CurrentTestingPeriodNumber{"Testing Periods", {"Current Number", 0}};
  // The counsellor report takes the number as it stands in the file.
  static constexpr TextSetting CurrentTestingPeriodNumberText{"Testing Periods", {"Current Number", "0"}};

  static constexpr IntegerSetting CptVersion{"Version", {"CPT Version", 3}};

  // The interrupt screens search no testing period while they are switched
  // off, and never more periods than three digits number.
  static constexpr int kMostPeriodsSearched = 999;
  int retestSearchDepth() const;
  int duplicateNameSearchDepth() const;
};

}  // namespace core
