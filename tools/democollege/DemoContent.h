#pragma once
// ZOLTTEST: the test content of every engine built so far (the item tests and
// the tutorial's practice items, encrypted with the content-table password),
// the background questionnaire ZOLTQUES, and the test catalogue CATALOG.INI.

#include "democollege/DemoFolders.h"

namespace democollege {

void WriteTestContent(const DemoFolders& folders);

}  // namespace democollege
