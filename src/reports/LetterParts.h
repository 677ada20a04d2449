#pragma once
// Small pieces every letter prints the same way.

#include <QDate>
#include <QString>

#include "core/SessionState.h"

namespace reports {

// First letter upper case, the rest lower case ("RIVERA" -> "Rivera").
QString ProperName(const QString& name);

// "March 10, 2026".
QString LongDate(const QDate& date);

// Today on the platform clock.
QDate Today();

// The examinee's ID: ExamineeSSN as stored with "Remove Student ID Dashes",
// otherwise in the 3-2-4 form.
QString ExamineeIdText(const core::SessionState& state);

// The STUDENT record of StationDir (first record), field by field; empty when
// the table or the record is missing.
struct StudentRecord {
  bool found = false;
  QString ssn, lastName, firstName, middleName, birthDate, idNumber, special1, special3, special6;
  // SPECIAL1, or "1" when empty.
  QString variant() const { return special1.isEmpty() ? QStringLiteral("1") : special1; }
};
StudentRecord ReadStudent(const core::SessionState& state);

}  // namespace reports
