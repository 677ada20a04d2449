/*
 * Shows the one information box that stands in for a function this version lacks.
 */
#include "station/NotAvailable.h"

#include "core/MessageBoxes.h"

namespace station {

void ShowNotAvailable(const QString& what) {
  core::MessageBoxes::information(what + QStringLiteral(" is not available in this version."));
}

}  // namespace station
