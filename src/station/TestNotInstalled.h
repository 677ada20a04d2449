#pragma once
// What the test loop says of a test it cannot give.

#include <QString>

namespace station {

// "File: <name> is not installed".
void ShowTestNotInstalled(const QString& testFile);

}  // namespace station
