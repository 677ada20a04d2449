#pragma once
// What the Start Testing dialog offers and accepts, without a window: the
// branching-profile and testing-options files present in WorkDir, the check of
// a chosen name, and the last choices kept in StationDir + "ZOLTCPT.ini"
// [ZOLT Start Testing].

#include <QString>
#include <QStringList>

namespace core {

// One kind of definition file: a branching profile ("*.CPR", older "*.PRO")
// or a set of testing options ("*.COP", older "*.OPT").
struct DefinitionFileKind {
  const char* extension;       // ".CPR", ".COP"
  const char* olderExtension;  // ".PRO", ".OPT"
  const char* invalidChoice;   // the error box for a choice that is neither
};

inline constexpr DefinitionFileKind kBranchingProfileFiles{".CPR", ".PRO",
                                                           "You must select a valid Branching Profile File"};
inline constexpr DefinitionFileKind kTestingOptionsFiles{".COP", ".OPT", "You must select a valid Testing Option File"};

// The names (no folder) of the files of that kind in workDir, sorted without
// regard to case as the dialog lists them.
QStringList DefinitionFiles(const QString& workDir, const DefinitionFileKind& kind);

// A choice is refused only when no such file exists in workDir and its name
// does not end in one of the kind's two extensions (exactly, upper case); the
// empty choice is refused.
bool IsAcceptableDefinitionChoice(const QString& workDir, const QString& name, const DefinitionFileKind& kind);

// Whether the profile's definition in setDir + "ZOLTPros.ini" names a test: a
// missing or damaged definition reads as a profile with no test, which would
// register each examinee and go straight to an empty score report.
bool ProfileGivesATest(const QString& setDir, const QString& profileFile);
// The box shown for a profile that gives no test.
QString ProfileWithoutTestsText(const QString& profileFile);

struct StartTestingChoices {
  bool stopBetweenExaminees = true;
  QString branchingProfile;
  QString testingOptions;

  bool operator==(const StartTestingChoices&) const = default;
};

StartTestingChoices ReadStartTestingChoices(const QString& stationDir);
// Throws platform::AtomicFileError when the file cannot be written.
void SaveStartTestingChoices(const QString& stationDir, const StartTestingChoices& choices);

}  // namespace core
