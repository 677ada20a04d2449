#include "station/NotAvailable.h"

#include "widgets/MessageBoxes.h"

namespace station {

void ShowNotAvailable(const QString& what) {
  widgets::MessageBoxes::information(what + QStringLiteral(" is not available in this version."));
}

}  // namespace station
