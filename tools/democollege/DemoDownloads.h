#pragma once
// Sample Accuplacer result records in the station's download folder: one
// examinee per ".TXT" file, fields ended by TAB, in the three lengths the
// station reads (95 fields, 96, and 97 or more), taken in the days before
// today. With them the testing options DOWNLOAD.COP (the standard options
// without the address and the questionnaire, which the records bring) and the
// download panel's saved choices, ACCUDOWN.CPR and DOWNLOAD.COP, so that a
// station started in the mode polls at once.

#include "democollege/DemoCalendar.h"
#include "democollege/DemoFolders.h"

namespace democollege {

inline constexpr const char* kDownloadProfile = "ACCUDOWN.CPR";
inline constexpr const char* kDownloadOptions = "DOWNLOAD.COP";

// REQUIRES: the profiles and options are written (WriteProfilesAndOptions).
void WriteDownloadRecords(const DemoFolders& folders, const DemoCalendar& calendar);

}  // namespace democollege
