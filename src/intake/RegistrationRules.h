#pragma once
// The few rules of the registration screens and the ATB settings dialog,
// apart from their windows.

#include <QString>
#include <array>

namespace intake {

// The address screen's only rule: a street may hold double quotation marks or
// commas, but not both (the college's comma-delimited exports).
bool StreetAccepted(const QString& street);
inline constexpr const char* kStreetRefused = "Double quotation mark(s) and comma(s) not allowed together.";

// The telephone entry as stored: "(" + area code + ")" + exchange + "-" +
// number, blanks where nothing was typed (digits: the ten positions of the
// pattern "(999)999-9999", blank for an empty position).
QString TelephoneText(const QString& digits);

// ATB dialog: an ID enables OK when its trimmed text has four characters; an
// ID holding a blank (an incomplete entry) keeps the dialog from closing.
bool AtbIdComplete(const QString& id);
bool AtbIdHasBlank(const QString& id);
inline constexpr const char* kAtbBlankRefused = "Spaces are not allowed in ID numbers.";
// The recorded selection text: "0" + index before each list index (0 for the
// empty entry), e.g. 020100.
QString AtbChoicesText(const std::array<int, 3>& indexes);
// A profile's college or tester ID as the dialog shows it: the number with
// leading zeros to four digits; blank (to be typed) when it is not a whole
// number from 0 to 9999.
QString AtbFourDigits(const QString& profileValue);

}  // namespace intake
