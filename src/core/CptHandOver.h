#pragma once
// The hand-over file of the outside computerized placement tests program
// (CPT): one examinee at fixed 1-based positions of the first line; the rest
// of the file is not read.
//
//   1-9     SSN or student ID       -> ExamineeSSN and ExamineeID
//   10-40   last name               -> LastName (30)
//   42-65   first name              -> FirstName (20)
//   66      middle initial          -> MiddleInitial
//   90-97   birth date YYYYMMDD     -> BirthDate "MM/DD/YYYY", not stripped
//   99-106  test date YYYYMMDD      -> TestDate
//   107-110 major code              -> MajorCode, not stripped
//
// Text fields are stripped of blanks at both ends and cut to their capacity.
// A test date before 01/01/1950 is read again with the year "20" followed by
// positions 101-102 (the CPT program writes two-digit years there).

#include <QDate>
#include <QString>
#include <stdexcept>

namespace core {

struct CptHandOverExaminee {
  QString examineeSsn;  // also the ExamineeID
  QString lastName;
  QString firstName;
  QString middleInitial;
  QString birthDate;
  QDate testDate;
  QString majorCode;
};

// The file could not be opened or read, or its test date is no date. what()
// and text() hold the message for the administrator, which names the file.
class CptHandOverError : public std::runtime_error {
 public:
  explicit CptHandOverError(const QString& path);
  const QString& text() const { return m_text; }

 private:
  QString m_text;
};

// Throws ConversionError when the test date is no date.
CptHandOverExaminee ParseCptHandOverLine(const QString& line);

// path: drive text of the file. Throws CptHandOverError.
CptHandOverExaminee ReadCptHandOverFile(const QString& path);

}  // namespace core
