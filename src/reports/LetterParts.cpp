/*
 * Shared letter helpers: name casing, a long date in the C locale, today from the platform clock,
 * the examinee ID with or without dashes as the settings say, and the first STUDENT record of the
 * station folder.
 */
#include "reports/LetterParts.h"

#include <QLocale>

#include "core/OpenTableWithRetry.h"
#include "core/SsnHelpers.h"
#include "core/TableDates.h"
#include "core/ZoltTaSettings.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "reports/TableText.h"

namespace reports {

QString ProperName(const QString& name) {
  if (name.isEmpty()) return name;
  return name.left(1).toUpper() + name.mid(1).toLower();
}

// The C locale keeps English month names whatever the system locale is.
QString LongDate(const QDate& date) { return QLocale::c().toString(date, QStringLiteral("MMMM d, yyyy")); }

QDate Today() { return platform::Clock::current().now().date(); }

QString ExamineeIdText(const core::SessionState& state) {
  const bool removeDashes = core::ZoltTaSettings::in(state.WorkDir).get(core::ZoltTaSettings::RemoveStudentIdDashes);
  return removeDashes ? state.ExamineeSSN : core::FormatSsn(state.ExamineeSSN);
}

StudentRecord ReadStudent(const core::SessionState& state) {
  StudentRecord student;
  core::TableComponent table(state.StationDir, QStringLiteral("STUDENT"));
  // A missing table gives a record with found false and every field empty. An empty table does the
  // same after it is opened.
  if (!platform::fileExists(table.fileText())) return student;
  table.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(table);
  if (!table->first()) return student;
  const xbase::Table& t = table.table();
  student.found = true;
  student.ssn = FieldText(t, "SSN");
  student.lastName = FieldText(t, "LNAME");
  student.firstName = FieldText(t, "FNAME");
  student.middleName = FieldText(t, "MNAME");
  // BIRTHDATE is optional: without that field the birth date stays empty and no read is tried.
  student.birthDate = t.fieldIndex("BIRTHDATE") ? core::TableDateText(t, "BIRTHDATE") : QString();
  student.idNumber = FieldText(t, "IDNUMBER");
  student.special1 = FieldText(t, "SPECIAL1");
  student.special3 = FieldText(t, "SPECIAL3");
  student.special6 = FieldText(t, "SPECIAL6");
  return student;
}

}  // namespace reports
