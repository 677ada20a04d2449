/*
 * Writes ZOLTCPT.ini in a folder, including the copies of the testing options and branching
 * profile in force. Each writer first builds the whole section's entries in memory and then
 * replaces the section with one replaceSection call.
 */
#include "core/ZoltCptSettings.h"

#include "core/FolderHelpers.h"

namespace core {
namespace {

// Keys the copy spells differently from ZOLTOpts.ini.
QString currentCopyName(const QString& optionsKey) {
  // Only these two keys are renamed; every other key keeps its options-table name.
  if (optionsKey == QLatin1String("Rept_No10")) return QStringLiteral("CPT Buttons");
  if (optionsKey == QLatin1String("MDTPCPT")) return QStringLiteral("MDTPGENECPT");
  return optionsKey;
}

QString numbered(const char* name, int n) { return QString::fromLatin1(name) + QString::number(n); }

}  // namespace

ZoltCptSettings ZoltCptSettings::in(const QString& folder) {
  return ZoltCptSettings(pathIn(folder, QString::fromLatin1(kFileName)));
}

QString ZoltCptSettings::stationDir() const { return AddBackslash(get(StationDir2)); }

void ZoltCptSettings::writeCurrentTestingOptions(const TestingOptions& options) const {
  // The file-name entry comes first, followed by the values in the order read() recorded them.
  platform::ProfileFile::Entries entries{{QString::fromLatin1(CurrentTestingOptionsFile.key.name), options.fileName}};
  for (const auto& [key, value] : options.values) entries.append({currentCopyName(key), QString::number(value)});
  forWriting().replaceSection(QString::fromLatin1(kCurrentTestingOptions), entries);
}

void ZoltCptSettings::writeCurrentBranchingProfile(const BranchingProfile& branchingProfile) const {
  platform::ProfileFile::Entries tests;
  int n = 0;
  // n is captured by reference, so each key of an entry takes the number set by the ++n before it.
  const auto add = [&tests, &n](const char* key, const QString& value) { tests.append({numbered(key, n), value}); };
  for (const ProfileTest& test : branchingProfile.tests) {
    // n rises only for entries with a file: if profile entries 1 and 3 have files and entry 2 has
    // none, they are written as 1 and 2.
    if (test.isEmpty()) continue;
    ++n;
    add(ZoltProsSettings::File.name, test.file);
    add(ZoltProsSettings::Code.name, test.code);
    add(ZoltProsSettings::Time.name, test.time);
    add(ZoltProsSettings::Status.name, test.status);
    add(ZoltProsSettings::Label.name, test.label);
    add(ZoltProsSettings::PrintSubscore.name, test.printSubscore);
    add(ZoltProsSettings::CheckRetest.name, test.checkRetest);
    if (test.checksRetest()) {
      add(ZoltProsSettings::RetestCode.name, test.code);
      add(ZoltProsSettings::RetestNumber.name, QString::number(test.retestNumber));
    }
    add(ZoltProsSettings::Main.name, test.main);
    add(ZoltProsSettings::Aux.name, test.aux);
    add(ZoltProsSettings::AuxiliaryNumber.name, test.auxiliaryNumber);
    add(ZoltProsSettings::NumberItems.name, test.numberItems);
  }
  // Built after the loop because "Number of Tests" needs the final n; the test keys are then
  // appended behind these two.
  platform::ProfileFile::Entries entries{
      {QString::fromLatin1(CurrentBranchingProfileFile.key.name), branchingProfile.fileName},
      {QString::fromLatin1(CurrentNumberOfTests.key.name), QString::number(n)}};
  entries += tests;
  forWriting().replaceSection(QString::fromLatin1(kCurrentBranchingProfile), entries);
}

}  // namespace core
