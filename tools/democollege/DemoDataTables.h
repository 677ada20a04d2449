#pragma once
// ZOLTDATA: the empty templates of the session, registration, test and
// writing-sample tables, STUDLOOK, one folder of empty master tables per
// testing period, the backup folder DATA000, and the staff user tables.

#include <vector>

#include "democollege/DemoCalendar.h"
#include "democollege/DemoFolders.h"

namespace democollege {

void WriteDataTables(const DemoFolders& folders, const DemoCalendar& calendar);

// The demo's staff logins (user name, password, security level), also in the
// README; the remote table gives each a validity window around today.
struct DemoUser {
  const char* name;
  const char* password;
  int security;
};
const std::vector<DemoUser>& DemoUsers();

}  // namespace democollege
