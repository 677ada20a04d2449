/*
 * Defines the demo's testing-options sets and branching profiles and writes them as sections of
 * the options and profile settings files in the setup folder, plus a marker file for each in the
 * program folder. The options come from a fixed table of definitions, which writeOptions expands
 * into per-report keys. The profiles are static objects whose tests are built from the item-test
 * and passage-test lists, and writeProfile numbers their keys from 1. WriteProfilesAndOptions
 * writes every section before any marker.
 */
#include "democollege/DemoProfiles.h"

#include <QFile>

#include "core/ZoltOptsSettings.h"
#include "core/ZoltProsSettings.h"
#include "democollege/DemoItems.h"
#include "democollege/DemoLetters.h"
#include "democollege/DemoPassageTests.h"

namespace democollege {
namespace {

using core::ZoltOptsSettings;
using core::ZoltProsSettings;

// Item tests print their subscores and check retests with retest number 1; the item count is the
// size of the test's item list.
DemoProfileTest itemTest(const QString& code, const QString& status, const QString& label) {
  const DemoItemTest& test = DemoItemTestByCode(code);
  return {test.file, test.code, QString::number(test.timeLimit), status, label, true, true, 1,
          static_cast<int>(test.items.size())};
}

// Looks a passage test up by its content-table name; an unknown name yields a default
// DemoProfileTest with empty file and code and zero items.
DemoProfileTest passageTest(const char* file, const char* label) {
  for (const DemoPassageTest& test : DemoPassageTests())
    if (test.file == QLatin1String(file))
      return {test.file, test.code, QString::number(test.timeLimit), QString(), QLatin1String(label), false, false, 1,
              static_cast<int>(test.answerKey.size())};
  return {};
}

// One options definition: the keys in the order of the options table.
struct OptionsDefinition {
  // Serves both as the options section's name and as the marker file's name.
  QString fileName;
  QByteArray description;
  int mouseKey;
  bool address;
  bool questions;
  bool messages;
  // Written unchanged to BasicRpt and PlaceOpt.
  int basicRpt;
  int placeOpt;
  // These three flags switch on print reports 1, 2 and 10 respectively.
  bool placementLetter;
  bool counselorReport;
  bool classDiagnostics;
  int cptButtons;  // Rept_No10
};

void writeOptions(const ZoltOptsSettings& file, const OptionsDefinition& d) {
  using S = ZoltOptsSettings;
  core::SectionEntries e;
  // The Obru key is written off for every definition.
  e.add(S::MouseKey, d.mouseKey).add(S::Address, d.address).add(S::Questions, d.questions).add(S::Obru, false);
  e.add(S::Messages, d.messages).add(S::BasicRpt, d.basicRpt).add(S::BasicNo, 1).add(S::PlaceOpt, d.placeOpt);
  // Reports 3 to 9 are always off; only 1, 2 and 10 follow the definition.
  for (int n = 1; n <= 10; ++n) {
    const bool on = (n == 1 && d.placementLetter) || (n == 2 && d.counselorReport) || (n == 10 && d.classDiagnostics);
    e.add(S::PrintReport, n, on);
  }
  // Copies are cptButtons for report 10, 2 for report 9 and 1 otherwise; for KEYBOARD.COP, report
  // 10 gets 0.
  for (int n = 1; n <= 10; ++n) e.add(S::ReportCopies, n, n == 10 ? d.cptButtons : n == 9 ? 2 : 1);
  e.add(S::ReportExit, 1, false).add(S::ReportExit, 2, false);
  // Each of the four families gets each of its four display keys at that key's own default value.
  for (const auto* family : {&S::Gene, &S::Mdtp, &S::Ravk, &S::Nuvi})
    e.add(family->color, family->color.defaultValue)
        .add(family->outline, family->outline.defaultValue)
        .add(family->invert, family->invert.defaultValue)
        .add(family->indicator, family->indicator.defaultValue);
  for (const auto* key : {&S::GeneCpt, &S::GeneKey, &S::MdtpCpt, &S::MdtpKey, &S::RavkCpt, &S::RavkKey, &S::NuviCpt, &S::NuviKey})
    e.add(*key, false);
  file.replaceSection(ZoltOptsSettings::sectionFor(d.fileName), e);
}

void writeProfile(const ZoltProsSettings& file, const DemoProfile& profile) {
  using S = ZoltProsSettings;
  core::SectionEntries e;
  // The test count comes before the numbered keys; n is incremented before use, so the first
  // test's keys carry number 1.
  e.add(S::NumberOfTests, static_cast<int>(profile.tests.size()));
  int n = 0;
  for (const DemoProfileTest& t : profile.tests) {
    ++n;
    e.add(S::File, n, t.file).add(S::Code, n, t.code).add(S::Time, n, t.time).add(S::Status, n, t.status);
    e.add(S::Label, n, t.label).add(S::PrintSubscore, n, t.printSubscore ? QStringLiteral("1") : QStringLiteral("0"));
    // Every test is written as a main test with no auxiliary test, whatever the profile.
    e.add(S::Main, n, QStringLiteral("1")).add(S::Aux, n, QStringLiteral("0")).add(S::AuxiliaryNumber, n, QStringLiteral("000"));
    e.add(S::NumberItems, n, QString::number(t.numberItems));
    e.add(S::CheckRetest, n, t.checkRetest ? QStringLiteral("1") : QStringLiteral("0"));
    e.add(S::RetestNumber, n, t.retestNumber);
    // Only tests that check retests get a retest code, which is their own test code; for the
    // others the key is left out.
    if (t.checkRetest) e.add(S::RetestCode, n, t.code);
  }
  file.replaceSection(ZoltProsSettings::sectionFor(profile.fileName), e);
}

const std::vector<OptionsDefinition>& optionsDefinitions() {
  // Fields follow OptionsDefinition's order. STANDARD.COP comes first, as DemoOptionsFiles
  // reports, and the letters options copy its section.
  static const std::vector<OptionsDefinition> definitions = {
      {QStringLiteral("STANDARD.COP"), "Testing options: full intake, score report with print control", 1, true, true, true, 3, 2, true, true, false, 1},
      {QStringLiteral("KEYBOARD.COP"), "Testing options: keyboard only, text panels instead of shaped buttons", 0, true, true, true, 4, 2, true, false, false, 0},
      {QStringLiteral("CLASSDGN.COP"), "Testing options: class diagnostics in the first week of classes", 1, false, false, true, 1, 0, false, false, true, 1},
  };
  return definitions;
}

// A marker file offers its definition for choice; its text is for the staff.
void writeMarker(const DemoFolders& folders, const QString& name, const QByteArray& description) {
  QFile file(folders.in(folders.program, name));
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  // The description ends with a CRLF; Truncate replaces the text of a marker that already exists.
  file.write(description + "\r\n");
}

}  // namespace

const DemoProfile& MathPlacementProfile() {
  static const DemoProfile profile{QStringLiteral("MATHPLAC.CPR"), "Branching profile: mathematics placement, both levels",
                                   {itemTest(QStringLiteral("ARD"), QString(), QStringLiteral("Algebra Readiness")),
                                    itemTest(QStringLiteral("EAD"), QString(), QStringLiteral("Elementary Algebra"))}};
  return profile;
}

const DemoProfile& MathChoiceProfile() {
  // Both starting tests carry status 1, and the intermediate test carries status 2.
  static const DemoProfile profile{
      QStringLiteral("MATHCHOS.CPR"), "Branching profile: choice of starting test, intermediate algebra when earned",
      {itemTest(QStringLiteral("ARD"), QStringLiteral("1"), QStringLiteral("Algebra Readiness - I have not taken algebra")),
       itemTest(QStringLiteral("EAD"), QStringLiteral("1"), QStringLiteral("Elementary Algebra - I have taken one year of algebra")),
       itemTest(QStringLiteral("IAD"), QStringLiteral("2"), QStringLiteral("Intermediate Algebra"))}};
  return profile;
}

const DemoProfile& DownloadProfile() {
  static const DemoProfile profile{QStringLiteral("ACCUDOWN.CPR"), "Branching profile: Accuplacer Online download, algebra diagnostic when needed",
                                   {itemTest(QStringLiteral("EAD"), QStringLiteral("2"), QStringLiteral("Elementary Algebra"))}};
  return profile;
}

const DemoProfile& ReadingProfile() {
  // The item count of 35 equals the length of the RAVKRA answer key in DemoPassageTests.
  static const DemoProfile profile{QStringLiteral("READING.CPR"), "Branching profile: reading comprehension (passage tests)",
                                   {{QStringLiteral("RAVKRA"), QStringLiteral("RCA"), QStringLiteral("30"), QString(),
                                     QStringLiteral("Reading Comprehension"), false, false, 1, 35}}};
  return profile;
}

const DemoProfile& EnglishProfile() {
  // passageTest takes the time, code and item count from the passage list, so these entries follow
  // any change made there.
  static const DemoProfile profile{QStringLiteral("ENGLISH.CPR"),
                                   "Branching profile: English placement (RAVK 3, HOLM vocabulary and reading; passage tests)",
                                   {passageTest("RAVKE2A", "Sentence Completion"), passageTest("HOLMEPT1", "Vocabulary"),
                                    passageTest("HOLMEPT2", "Reading Comprehension")}};
  return profile;
}

const DemoProfile& EslProfile() {
  static const DemoProfile profile{QStringLiteral("ESL.CPR"),
                                   "Branching profile: ESL placement (listening, then reading; passage tests)",
                                   {passageTest("HOLMESL1", "ESL Listening"), passageTest("BOWRRD01", "ESL Reading")}};
  return profile;
}

const DemoProfile& BilingualProfile() {
  // The item counts of 14 and 20 equal the lengths of the NUVIK4 and SPANISHA keys in
  // DemoBilingualTests.
  static const DemoProfile profile{QStringLiteral("BILINGUA.CPR"),
                                   "Branching profile: NUVIK 4 English skills, then XOV Spanish placement A (bilingual tests)",
                                   {{QStringLiteral("NUVIK4"), QStringLiteral("NV4"), QStringLiteral("20"), QString(),
                                     QStringLiteral("English Skills"), false, false, 1, 14},
                                    {QStringLiteral("SPANISHA"), QStringLiteral("SPA"), QStringLiteral("30"), QString(),
                                     QStringLiteral("Spanish Placement"), false, false, 1, 20}}};
  return profile;
}

const DemoProfile& WritingProfile() {
  static const DemoProfile profile{QStringLiteral("WRITING.CPR"), "Branching profile: the writing sample on prompt 2",
                                   {{QStringLiteral("PROMPTS"), QStringLiteral("ESSAY"), QStringLiteral("30"), QString(),
                                     QStringLiteral("Writing Sample"), false, false, 1, 2}}};
  return profile;
}

const DemoProfile& InventoryProfile() {
  // Inventories neither print subscores nor check retests, and their time strings are written as
  // given.
  const auto inventory = [](const char* file, const char* code, const char* time, const char* label, int items) {
    return DemoProfileTest{QLatin1String(file), QLatin1String(code), QLatin1String(time), QString(), QLatin1String(label),
                           false, false, 1, items};
  };
  static const DemoProfile profile{QStringLiteral("INVENTRY.CPR"),
                                   "Branching profile: the learning, career and study-skills inventories for advising",
                                   {inventory("OBRUQUES", "OBR", "0", "OBRU Index", 12),
                                    inventory("VRCAREER", "VRC", "10", "Career Survey", 35),
                                    inventory("KDWSTUDY", "KDW", "0", "Study Skills Inventory", 20)}};
  return profile;
}

// Returns copies of the static profiles, in the order their sections and markers are written.
// LettersProfile is included, so LETTERS.CPR gets its section and marker here.
std::vector<DemoProfile> DemoProfiles() {
  return {MathPlacementProfile(), MathChoiceProfile(), DownloadProfile(), ReadingProfile(), EnglishProfile(),
          EslProfile(), InventoryProfile(), LettersProfile(),
          BilingualProfile(), WritingProfile()};
}

// Lists only the fixed definitions, so LETTERS.COP is not among the names.
QStringList DemoOptionsFiles() {
  QStringList names;
  for (const OptionsDefinition& d : optionsDefinitions()) names.append(d.fileName);
  return names;
}

void WriteProfilesAndOptions(const DemoFolders& folders) {
  // The options sections are written before the profile sections.
  const ZoltOptsSettings options(folders.in(folders.setDir(), QString::fromLatin1(ZoltOptsSettings::kFileName)));
  for (const OptionsDefinition& d : optionsDefinitions()) writeOptions(options, d);
  const ZoltProsSettings profiles(folders.in(folders.setDir(), QString::fromLatin1(ZoltProsSettings::kFileName)));
  for (const DemoProfile& p : DemoProfiles()) writeProfile(profiles, p);

  // Markers are written only after both settings files hold their sections.
  for (const OptionsDefinition& d : optionsDefinitions()) writeMarker(folders, d.fileName, d.description);
  for (const DemoProfile& p : DemoProfiles()) writeMarker(folders, p.fileName, p.description);
}

}  // namespace democollege
