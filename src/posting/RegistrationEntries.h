#pragma once
// What the registration screens write into the visit's registration record
// (ZOLTREGL in StationDir): each screen's entries go in at once, in their own
// post, so that a visit stopped later keeps everything entered so far. The
// privacy notice, the student ID and the e-mail screens mark the address part
// complete only when the testing options do not ask for the address.
//
// The table goes through the retrying open; giving up throws
// core::ProgramTerminated. A station folder without a registration record
// (the registration step never made one) takes no write.

#include <QString>

#include "core/SessionState.h"

namespace posting {

struct AddressEntry {
  QString street;
  QString city;
  QString state;
  QString zip;
  QString phone;  // with its brackets and dash, "(   )   -    " when nothing was typed
};

// CONSENT, and ADDRCOMPLT when the address is not asked for.
void StoreConsent(const core::SessionState& state, bool consent);
// AQ38 as typed, and ADDRCOMPLT when the address is not asked for.
void StoreStudentId(const core::SessionState& state, const QString& id);
// EMAIL as typed, and ADDRCOMPLT when the address is not asked for.
void StoreEmail(const core::SessionState& state, const QString& email);
// STREET, CITY, STATE, ZIP, PHONE as typed, and ADDRCOMPLT.
void StoreAddress(const core::SessionState& state, const AddressEntry& address);

}  // namespace posting
