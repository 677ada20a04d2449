#pragma once
// Sample Accuplacer result records in the station's download folder: one
// examinee per ".TXT" file, fields ended by TAB, in the three lengths the
// station reads (95 fields, 96, and 97 or more), taken in the days before
// today.

#include "democollege/DemoCalendar.h"
#include "democollege/DemoFolders.h"

namespace democollege {

void WriteDownloadRecords(const DemoFolders& folders, const DemoCalendar& calendar);

}  // namespace democollege
