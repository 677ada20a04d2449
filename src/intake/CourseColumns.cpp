/*
 * Turns a course record into one fixed-width text row. columnOrder picks the column sequence from
 * the settings' order, shown() drops the columns that are switched off, and valueOf takes the
 * matching field, which is padded or cut to its width.
 */
#include "intake/CourseColumns.h"

#include <vector>

namespace intake {
namespace {

enum class Column { Section, Course, Instructor, Time };

// Each column width is a count of characters, not pixels.
constexpr int kSectionWidth = 9;
constexpr int kOtherWidth = 21;

std::vector<Column> columnOrder(int order) {
  switch (order) {
    case 0:
      return {Column::Section, Column::Course, Column::Instructor, Column::Time};
    case 1:
      return {Column::Course, Column::Instructor, Column::Time, Column::Section};
    case 2:
      return {Column::Instructor, Column::Course, Column::Time, Column::Section};
    case 3:
      return {Column::Time, Column::Course, Column::Instructor, Column::Section};
    // Any order value other than 0–3 yields no columns, so every row and the header come out
    // empty.
    default:
      return {};
  }
}

bool shown(Column column, const CourseColumnSettings& settings) {
  switch (column) {
    case Column::Section:
      return settings.section;
    case Column::Course:
      return settings.course;
    case Column::Instructor:
      return settings.instructor;
    case Column::Time:
      return settings.time;
  }
  return false;
}

QString valueOf(Column column, const CourseRecord& record) {
  switch (column) {
    case Column::Section:
      return record.section;
    case Column::Course:
      return record.course;
    case Column::Instructor:
      return record.instructor;
    case Column::Time:
      return record.time;
  }
  return {};
}

}  // namespace

QString CourseRowText(const CourseRecord& record, const CourseColumnSettings& settings) {
  QString row;
  for (Column column : columnOrder(settings.order)) {
    if (!shown(column, settings)) continue;
    // Example: order 0 with all four columns shown gives 9 + 21 + 21 + 21 = 72 characters per row.
    const int width = column == Column::Section ? kSectionWidth : kOtherWidth;
    // The true argument cuts values that are too long: a 25-character course name keeps only its
    // first 21 characters, and a shorter one is padded with blanks.
    row += valueOf(column, record).leftJustified(width, QLatin1Char(' '), true);
  }
  return row;
}

QString CourseHeaderText(const CourseColumnSettings& settings) {
  // The labels are given in CourseRecord's field order (section, course, time, instructor), so
  // each one ends up in its own column.
  return CourseRowText({QStringLiteral("Section"), QStringLiteral("Course"), QStringLiteral("Time"), QStringLiteral("Instructor")},
               settings);
}

}  // namespace intake
