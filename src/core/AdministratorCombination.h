#pragma once
// The administrator's key combination: the one stored in ZOLT_TA.ini
// ([Administrative Exit] "Password", scrambled; the build's default when it is
// absent) and the build's master combination, which is always accepted so
// that a station whose stored combination was changed and forgotten can still
// be released.

#include <QString>

namespace core {

// Whether an entry (blanks around it ignored) is an accepted combination.
// workDir: the drive text of the folder holding ZOLT_TA.ini.
bool IsAdministratorCombination(const QString& entry, const QString& workDir);

}  // namespace core
