#pragma once
// The rows of the course list: a record's Section, Course, Instructor and Time
// in fixed-width columns (Section 9 characters, the others 21), each shown
// only when its display switch is on, in one of four column orders.

#include <QString>

namespace intake {

struct CourseRecord {
  QString section;
  QString course;
  QString time;
  QString instructor;
};

// ZOLT_TA.ini [Class Diagnostics]: the display switches and the column order.
struct CourseColumnSettings {
  bool section = true;
  bool course = true;
  bool instructor = true;
  bool time = true;
  // 0 Section, Course, Instructor, Time; 1 Course, Instructor, Time, Section;
  // 2 Instructor, Course, Time, Section; 3 Time, Course, Instructor, Section;
  // any other value shows no columns.
  int order = 0;
};

// The text of a row (each value padded with blanks or cut to its width).
QString CourseRowText(const CourseRecord& record, const CourseColumnSettings& settings);
// The header line, built the same way from the column names.
QString CourseHeaderText(const CourseColumnSettings& settings);

}  // namespace intake
