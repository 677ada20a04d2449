/*
 * Opens STDID.ini and turns the interrupt-screen settings into search depths.
 */
#include "core/StdIdSettings.h"

#include <algorithm>

namespace core {

StdIdSettings StdIdSettings::in(const QString& folder) {
  return StdIdSettings(pathIn(folder, QString::fromLatin1(kFileName)));
}

namespace {

// A screen switched off gives 0; otherwise the count is held to 0..999, so 1500 gives 999 and -2
// gives 0.
int searchDepth(bool shown, int periods) { return shown ? std::clamp(periods, 0, StdIdSettings::kMostPeriodsSearched) : 0; }

}  // namespace

int StdIdSettings::retestSearchDepth() const { return searchDepth(get(ShowRetestInterruptScreen), get(RetestTpSearch)); }

int StdIdSettings::duplicateNameSearchDepth() const {
  return searchDepth(get(ShowDuplicateNameInterruptScreen), get(DuplicateNameTpSearch));
}

}  // namespace core
