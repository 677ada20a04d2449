/*
 * Backs the Start Testing dialog with plain functions. It lists and checks definition-file names
 * in WorkDir and tells whether a branching profile in ZOLTPros.ini names any test. It also reads
 * and saves the dialog's last choices through ZoltCptSettings. Reading and saving each take a new
 * settings object, so each sees the file as it stands at that call.
 */
#include "core/StartTestFormChoices.h"

#include <algorithm>

#include "core/ZoltCptSettings.h"
#include "core/ZoltProsSettings.h"
#include "platform/FileOps.h"

namespace core {
namespace {

QString mask(const char* extension) { return QStringLiteral("*") + QString::fromLatin1(extension); }

}  // namespace

QStringList DefinitionFiles(const QString& workDir, const DefinitionFileKind& kind) {
  // workDir must end in a separator, since the mask is appended directly; both listings are merged
  // before the single sort, so files of the two extensions are interleaved by name.
  QStringList names = platform::listEntries(workDir + mask(kind.extension), platform::EntryFilter::Files);
  names += platform::listEntries(workDir + mask(kind.olderExtension), platform::EntryFilter::Files);
  names.sort(Qt::CaseInsensitive);
  return names;
}

bool IsAcceptableDefinitionChoice(const QString& workDir, const QString& name, const DefinitionFileKind& kind) {
  if (name.isEmpty()) return false;
  // A name for a file not yet present passes on its extension alone; endsWith compares
  // case-sensitively, so "new.cpr" is refused unless that file exists, while "NEW.CPR" passes.
  if (platform::fileExists(workDir + name)) return true;
  return name.endsWith(QString::fromLatin1(kind.extension)) || name.endsWith(QString::fromLatin1(kind.olderExtension));
}

bool ProfileGivesATest(const QString& setDir, const QString& profileFile) {
  const BranchingProfile profile = ZoltProsSettings::in(setDir).read(profileFile);
  // True when at least one test of the profile is not empty; a profile with no tests gives false.
  return std::any_of(profile.tests.begin(), profile.tests.end(), [](const ProfileTest& test) { return !test.isEmpty(); });
}

QString ProfileWithoutTestsText(const QString& profileFile) {
  return QStringLiteral("The Branching Profile %1 gives no test: its definition in %2 is missing or names no test file. "
                        "Choose another profile, or correct the definition.")
      .arg(profileFile, QString::fromLatin1(ZoltProsSettings::kFileName));
}

StartTestingChoices ReadStartTestingChoices(const QString& stationDir) {
  const ZoltCptSettings settings = ZoltCptSettings::in(stationDir);
  // Braced in the order of StartTestingChoices' fields: stop flag, profile, options.
  return {settings.get(ZoltCptSettings::StopBetweenExaminees), settings.get(ZoltCptSettings::StartBranchingProfile),
          settings.get(ZoltCptSettings::StartTestingOptions)};
}

void SaveStartTestingChoices(const QString& stationDir, const StartTestingChoices& choices) {
  const ZoltCptSettings settings = ZoltCptSettings::in(stationDir);
  // Three separate writes: if a later one throws, the earlier ones stay written.
  settings.set(ZoltCptSettings::StopBetweenExaminees, choices.stopBetweenExaminees);
  settings.set(ZoltCptSettings::StartBranchingProfile, choices.branchingProfile);
  settings.set(ZoltCptSettings::StartTestingOptions, choices.testingOptions);
}

}  // namespace core
