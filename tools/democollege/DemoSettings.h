#pragma once
// The college's settings files: ZOLT_TA.ini (program folder, and the work
// folder of a remote station, the station folder), STDID.ini, StdClose.ini
// and ZOLTTA.ini (station folder, its essay key in the program folder).

#include "democollege/DemoCalendar.h"
#include "democollege/DemoFolders.h"

namespace democollege {

// The college as its reports and letters name it.
struct DemoInstitution {
  static constexpr const char* kName = "Cedar Valley Community College";
  static constexpr const char* kStreet = "4100 College Parkway";
  static constexpr const char* kCity = "Millbrook";
  static constexpr const char* kState = "WI";
  static constexpr const char* kZip = "53990";
  static constexpr const char* kCollegeId = "0417";
};

void WriteSettingsFiles(const DemoFolders& folders, const DemoCalendar& calendar);

}  // namespace democollege
