/*
 * Reads and writes the ZOLT_TA.ini keys whose meaning depends on more than the stored value: the
 * remote-station checks, numbered testing periods, the scrambled administrator password and the
 * institution address with per-letter defaults. Readers fall back to defaults when a key is
 * absent. Writers go through forWriting() under the same section and key names the readers use.
 */
#include "core/ZoltTaSettings.h"

#include "core/BuildSettings.h"
#include "core/FolderHelpers.h"
#include "core/PasswordScrambling.h"

namespace core {
namespace {

// Private to this file, so these keys are reached only through the mode-aware readers and writers
// below.
constexpr FlagSetting kCompleteReporting{"Remote Testing", {"Complete Reporting", false}};
constexpr FlagSetting kNameCheck{"Remote Testing", {"Name Check", false}};
constexpr FlagSetting kRetestCheck{"Remote Testing", {"Retest Check", false}};
constexpr FlagSetting kPrepareFile{"Response File", {"Prepare file", false}};
// The trailing blank is part of the key: period n = 2 is stored as "Testing Period 2".
constexpr const char* kTestingPeriod = "Testing Period ";
constexpr const char* kAdministrativeExit = "Administrative Exit";
constexpr const char* kPassword = "Password";

}  // namespace

ZoltTaSettings ZoltTaSettings::in(const QString& folder) {
  return ZoltTaSettings(pathIn(folder, QString::fromLatin1(kFileName)));
}

QString ZoltTaSettings::stationDir() const { return AddBackslash(get(StationDir2)); }

// A local station (remoteMode false) gets true without reading the key; a remote one gets the
// stored flag, default false. The next two readers follow the same rule.
bool ZoltTaSettings::completeReporting(bool remoteMode) const { return !remoteMode || get(kCompleteReporting); }

bool ZoltTaSettings::nameCheck(bool remoteMode) const { return !remoteMode || get(kNameCheck); }

bool ZoltTaSettings::retestCheck(bool remoteMode) const { return !remoteMode || get(kRetestCheck); }

// The reverse of the checks above: a remote station always gets false, a local one the stored
// flag.
bool ZoltTaSettings::prepareResponseFile(bool remoteMode) const { return !remoteMode && get(kPrepareFile); }

// An absent key yields currentTestingPeriod: n = 3 with no "Testing Period 3" and a current period
// of 5 gives 5.
int ZoltTaSettings::testingPeriodToInstall(int n, int currentTestingPeriod) const {
  return section(QStringLiteral("Remote Testing")).get(IntegerKey{kTestingPeriod, currentTestingPeriod}, n);
}

// The built-in default is scrambled first, so the stored value and the default both pass through
// the one unscramble step.
QString ZoltTaSettings::administratorCombination() const {
  const QString stored = section(QString::fromLatin1(kAdministrativeExit))
                             .text(QString::fromLatin1(kPassword), ScramblePassword(BuildSettings().defaultAdminCombination()));
  return UnscramblePassword(stored);
}

InstitutionAddress ZoltTaSettings::institution(const InstitutionAddress& defaults) const {
  const SettingsSection from = section(QStringLiteral("Institution"));
  // Each field falls back to the matching field of defaults when its key is missing.
  const auto read = [&from](const char* key, const QString& fallback) { return from.text(QString::fromLatin1(key), fallback); };
  return {read("Name", defaults.name), read("Street", defaults.street), read("City", defaults.city),
          read("State", defaults.state), read("Zip", defaults.zip)};
}

// Empty defaults: a missing key gives an empty text.
InstitutionAddress ZoltTaSettings::institution() const { return institution({}); }

// Missing fields come back as these placeholder texts; with no Zip key, for example, the zip is
// "Zip Code".
InstitutionAddress ZoltTaSettings::institutionForDiagnosticLetter() const {
  return institution({QStringLiteral("College Name"), QStringLiteral("Street Address"), QStringLiteral("City"),
                      QStringLiteral("State"), QStringLiteral("Zip Code")});
}

InstitutionAddress ZoltTaSettings::institutionForAtbLetter() const {
  return institution({QStringLiteral("Institution Name"), QStringLiteral("Street Address"), QStringLiteral("City"),
                      QStringLiteral("State"), QStringLiteral("99999-9999")});
}

// The three remote checks are written together. Reading them applies only on a remote station.
void ZoltTaSettings::setRemoteStationChecks(bool completeReporting, bool nameCheck, bool retestCheck) const {
  set(kCompleteReporting, completeReporting);
  set(kNameCheck, nameCheck);
  set(kRetestCheck, retestCheck);
}

void ZoltTaSettings::setPrepareResponseFile(bool prepare) const { set(kPrepareFile, prepare); }

// The key name is built from n here, matching the numbered key testingPeriodToInstall reads.
void ZoltTaSettings::setTestingPeriodToInstall(int n, int testingPeriod) const {
  forWriting().writeInteger(QStringLiteral("Remote Testing"), QString::fromLatin1(kTestingPeriod) + QString::number(n), testingPeriod);
}

// Stored scrambled, which administratorCombination undoes on reading.
void ZoltTaSettings::setAdministratorCombination(const QString& combination) const {
  forWriting().writeString(QString::fromLatin1(kAdministrativeExit), QString::fromLatin1(kPassword), ScramblePassword(combination));
}

// Writes all five fields as one section replacement, under the same key names institution() reads.
void ZoltTaSettings::setInstitution(const InstitutionAddress& address) const {
  platform::ProfileFile::Entries entries{{QStringLiteral("Name"), address.name},
                                         {QStringLiteral("Street"), address.street},
                                         {QStringLiteral("City"), address.city},
                                         {QStringLiteral("State"), address.state},
                                         {QStringLiteral("Zip"), address.zip}};
  forWriting().replaceSection(QStringLiteral("Institution"), entries);
}

}  // namespace core
