/*
 * Shows the information box that names a test file the station cannot give.
 */
#include "station/TestNotInstalled.h"

#include "core/MessageBoxes.h"

namespace station {

void ShowTestNotInstalled(const QString& testFile) {
  core::MessageBoxes::information(QStringLiteral("File: ") + testFile + QStringLiteral(" is not installed"));
}

}  // namespace station
