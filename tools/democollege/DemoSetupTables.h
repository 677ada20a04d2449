#pragma once
// ZOLTSET: the college-wide setup tables (testing periods, test codes,
// response-file layouts, college codes, messages, test conditions, the privacy
// notice) and one setup folder per testing period (answer keys, weights, print
// labels, placement criteria and levels, courses, code tables, letter texts).

#include <vector>

#include "democollege/DemoCalendar.h"
#include "democollege/DemoFolders.h"

namespace democollege {

void WriteSetupTables(const DemoFolders& folders, const DemoCalendar& calendar);

// Placement levels: code, subject, placement, comment, print order.
struct DemoPlacementLevel {
  const char* code;
  const char* subject;
  const char* placement;
  const char* comment;
  std::vector<const char*> criteria;  // the WHERE lines, in order
};
const std::vector<DemoPlacementLevel>& DemoPlacementLevels();

}  // namespace democollege
