/*
 * Builds a testing period's setup folder under SetDir and master folder under DataDir, each a
 * fixed prefix, the period number from StrZero at width 3 and a closing backslash.
 */
#include "core/PeriodFolders.h"

#include "core/TextHelpers.h"

namespace core {

QString SetupFolderOf(const SessionState& state, int period) {
  return state.SetDir + QStringLiteral("SETUP") + StrZero(period, 3) + QLatin1Char('\\');
}

QString MasterFolderOf(const SessionState& state, int period) {
  return state.DataDir + QStringLiteral("DATA") + StrZero(period, 3) + QLatin1Char('\\');
}

}  // namespace core
