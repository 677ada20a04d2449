#pragma once
// What the registration step hands the duplicate and retest interrupt: the
// login collides with what the college's tables hold (an active session of
// the same ID, the same name under another ID, the same ID under another
// name, or too many earlier attempts at a test).

#include <QString>

namespace core {

enum class DuplicateKind { SameIdOtherName = 0, RetestLimit = 1, SameNameOtherId = 2, ActiveSession = 3 };

// Kind 0: the stored record whose names differ from the login.
struct FoundRecord {
  QString name;    // "LAST, FIRST M", cut to 50
  QString date;    // mm/dd/yyyy: REGDATE of an open session, TESTDATE of a master
  QString folder;  // drive text of the folder it came from
  QString table;   // "ZOLTREGL" or "STUDMAST"
  bool fromOpenSession = false;
};

struct DuplicateInterrupt {
  DuplicateKind kind = DuplicateKind::SameNameOtherId;
  QString firstLine;       // kind 3: "Probable Active Record with same ID"; empty: the screen's default
  FoundRecord record;      // kind 0
  QString testCode;        // kind 1: the chosen test's code, empty at registration
  int searchPeriods = 0;   // kinds 1 and 2: how many recent periods were searched
};

}  // namespace core
