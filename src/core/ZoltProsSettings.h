#pragma once
// "ZOLTPros.ini" in SetDir: the branching-profile definitions, one section per
// profile file ("*.CPR", older "*.PRO"), named after the file without folder.

#include <QString>
#include <vector>

#include "core/SettingsFile.h"

namespace core {

// Test entry n of a profile, as its keys hold it ("File " + n ...).
struct ProfileTest {
  int number = 0;             // n
  QString file;               // catalogue file name or special name; empty: skipped
  QString code;               // first three characters identify the test in the posting
  QString time;
  QString status;             // "1" choice group, "2" conditional, other: always given
  QString label;
  QString printSubscore;      // "1": the test's letter in the closing step
  QString main;               // "1": posted to the main testing period
  QString aux;                // "1": posted to an auxiliary testing period
  QString auxiliaryNumber;    // that period (3 digits; "999": the NUVIK ATB test)
  QString numberItems;
  QString checkRetest;        // "1": retest check for this test
  int retestNumber = 1;
  QString retestCode;         // read only when checkRetest is "1"
  QString collegeId;          // ATB settings of an Aux 999 test
  QString testerId;
  QString testerName;
  QString collegeName;

  bool isEmpty() const { return file.isEmpty(); }
  bool checksRetest() const { return checkRetest == QLatin1String("1"); }
  bool postsToMain() const { return main == QLatin1String("1"); }
  bool postsToAux() const { return aux == QLatin1String("1"); }
  bool isNuvikAtb() const { return postsToAux() && auxiliaryNumber == QLatin1String("999"); }
};

// An extra retest-check code "S2" + m that the profile switches on.
struct ExtraRetestCode {
  QString code;
  int number = 1;

  bool operator==(const ExtraRetestCode&) const = default;
};

struct BranchingProfile {
  QString fileName;                              // as chosen
  std::vector<ExtraRetestCode> extraRetestCodes;  // m = 1-8, switched on
  std::vector<ProfileTest> tests;                // n = 1 .. Number of Tests, empty entries included
};

class ZoltProsSettings : public SettingsFile {
 public:
  static constexpr const char* kFileName = "ZOLTPros.ini";

  using SettingsFile::SettingsFile;
  static ZoltProsSettings in(const QString& folder);

  static constexpr IntegerKey NumberOfTests{"Number of Tests", 0};
  // The catalogue numbers its tests 1 to 99 and a profile gives each at most
  // once, so a larger count is damage: the entries past it are not read.
  static constexpr int kMostTests = 99;
  // Followed by the entry's number n.
  static constexpr TextKey File{"File ", ""};
  static constexpr TextKey Code{"Code ", ""};
  static constexpr TextKey Time{"Time ", ""};
  static constexpr TextKey Status{"Status ", ""};
  static constexpr TextKey Label{"Label ", ""};
  static constexpr TextKey PrintSubscore{"Print Subscore ", ""};
  static constexpr TextKey Main{"Main ", ""};
  static constexpr TextKey Aux{"Aux ", ""};
  static constexpr TextKey AuxiliaryNumber{"Auxiliary Number ", ""};
  static constexpr TextKey NumberItems{"Number Items ", ""};
  static constexpr TextKey CheckRetest{"Check Retest ", ""};
  static constexpr IntegerKey RetestNumber{"Retest Number ", 1};
  static constexpr TextKey RetestCode{"Retest Code ", ""};
  static constexpr TextKey CollegeId{"College ID ", ""};
  static constexpr TextKey TesterId{"Tester ID ", ""};
  static constexpr TextKey TesterName{"Tester Name ", ""};
  static constexpr TextKey CollegeName{"College Name ", ""};

  // The section of a definition: the file name without its folder.
  static QString sectionFor(const QString& profileFile);

  // The profile named profileFile; a missing section is a profile with no
  // tests (an empty name as well). At most kMostTests entries.
  BranchingProfile read(const QString& profileFile) const;
};

}  // namespace core
