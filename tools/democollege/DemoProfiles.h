#pragma once
// The testing-options definitions (ZOLTOpts.ini) and branching profiles
// (ZOLTPros.ini) of the demo college, and the "*.COP" / "*.CPR" files in the
// work folder whose presence offers them for choice.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "democollege/DemoFolders.h"

namespace democollege {

struct DemoProfileTest {
  QString file;
  QString code;
  QString time;
  QString status;  // "1" choice group, "2" conditional, "" always given
  QString label;
  bool printSubscore = false;
  bool checkRetest = false;
  int retestNumber = 1;
  int numberItems = 0;
};

struct DemoProfile {
  QString fileName;
  QByteArray description;  // the text of its marker file, for the staff
  std::vector<DemoProfileTest> tests;
};

// Placement before the courses: both item tests in order.
const DemoProfile& MathPlacementProfile();
// A choice of starting test, then the intermediate test when the condition
// holds.
const DemoProfile& MathChoiceProfile();
// For examinees imported by the automatic download.
const DemoProfile& DownloadProfile();
// Reading comprehension on the passage engine: the RAVK 1 form.
const DemoProfile& ReadingProfile();
// English placement on the passage engine: RAVK 3, then the HOLM
// vocabulary and reading sections.
const DemoProfile& EnglishProfile();
// ESL placement on the passage engine: the HOLM listening form, then the
// BOWR reading form.
const DemoProfile& EslProfile();
// The three inventories, given like tests for the advisors.
const DemoProfile& InventoryProfile();
// The bilingual tests: NUVIK 4, then XOV Spanish A.
const DemoProfile& BilingualProfile();
// The writing sample on the second prompt (its number the profile's item count).
const DemoProfile& WritingProfile();
std::vector<DemoProfile> DemoProfiles();

// The options files, first the one every station uses by default.
QStringList DemoOptionsFiles();

void WriteProfilesAndOptions(const DemoFolders& folders);

}  // namespace democollege
