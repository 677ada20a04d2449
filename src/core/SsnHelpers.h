#pragma once
// The forms of an examinee's SSN or ID: as entered (registration and test
// records), "999-99-9999" in every other table, and 8 hexadecimal digits of
// its number as the name of the open-session folder and the response file.

#include <QString>

namespace core {

// Characters 1-3, "-", 4-5, "-", 6-9, each piece padded on the right with
// blanks to 3, 2 and 4 characters.
QString FormatSsn(const QString& text);
// Characters 1-3, 5-6 and 8-11 joined: FormatSsn undone on 11 characters.
QString StripSsnDashes(const QString& text);
// The digits of the text read as a decimal number, written as 8 upper-case
// hexadecimal digits ("123-45-6789" gives "075BCD15"); "0" when there are no
// digits. Throws ConversionError above 2147483647.
QString OpenSessionFolderName(const QString& ssnOrId);

}  // namespace core
