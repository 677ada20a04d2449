#pragma once
// The folders of a testing period, spelled in one place: its setup folder
// SetDir + "SETUP" + nnn + "\" and its master folder DataDir + "DATA" + nnn + "\"
// (nnn: the period number in three digits).

#include <QString>

#include "core/SessionState.h"

namespace core {

QString SetupFolderOf(const SessionState& state, int period);
QString MasterFolderOf(const SessionState& state, int period);

}  // namespace core
