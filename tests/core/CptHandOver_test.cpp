/*
 * Tests parsing a fixed-position hand-over line into an examinee record, and reading that line
 * from a file. handOverLine lays each field out at its 1-based column in a 110-character line. The
 * parse tests check stripping, cutting fields to width, date reformatting and the year rule for
 * test dates. The file tests write through TemporaryDrives and then read back through a C: path.
 * They check that only the first line counts and that any failure surfaces as a CptHandOverError
 * whose message names the path as passed.
 */
#include "core/CptHandOver.h"

#include <gtest/gtest.h>

#include "core/ConversionError.h"
#include "core/TemporaryDrives.h"

namespace core {
namespace {

// A hand-over line with every field at its fixed position.
QString handOverLine(const QString& ssn, const QString& last, const QString& first, const QString& middle,
                     const QString& birth, const QString& testDate, const QString& major) {
  // Blanks fill every column no field covers, so a short value leaves trailing blanks that the
  // parser must strip or keep.
  QString line(110, u' ');
  // Positions are 1-based like the field layout, hence the -1. replace overwrites exactly
  // text.size() characters, so the line stays 110 long unless a value runs past column 110.
  const auto put = [&line](int position, const QString& text) { line.replace(position - 1, text.size(), text); };
  put(1, ssn);
  put(10, last);
  put(42, first);
  put(66, middle);
  put(90, birth);
  put(99, testDate);
  put(107, major);
  return line;
}

// The first-name value is 25 characters long and starts at column 42, so it runs into column 66,
// which the middle initial then overwrites. Only columns 42-65 remain for the first name, and
// stripping its two leading blanks leaves 23 characters before the cut to 20.
TEST(CptHandOver, FieldsComeFromTheirFixedPositionsStrippedAndCut) {
  const CptHandOverExaminee e = ParseCptHandOverLine(
      handOverLine("123456789", "O'Neil-Barrington Smythe Jonesx", "  Maria Fernanda Luisa Al", "Q", "19900214",
                   "20240312", "BI01"));
  EXPECT_EQ(e.examineeSsn, "123456789");
  EXPECT_EQ(e.lastName, "O'Neil-Barrington Smythe Jones");  // 31 positions, 30 kept
  EXPECT_EQ(e.firstName, "Maria Fernanda Luisa");           // 24 positions, stripped, 20 kept
  EXPECT_EQ(e.middleInitial, "Q");
  // The eight birth-date digits, year first, are rearranged into month/day/year with slashes, so
  // 19900214 becomes 02/14/1990.
  EXPECT_EQ(e.birthDate, "02/14/1990");
  EXPECT_EQ(e.testDate, QDate(2024, 3, 12));
  EXPECT_EQ(e.majorCode, "BI01");
}

// Leading blanks in the SSN and last name are stripped, and a blank middle initial becomes empty.
// Birth date and major code keep theirs: 1990 2 3 is read as year 1990, month " 2", day " 3", and
// comes out as " 2/ 3/1990".
TEST(CptHandOver, BirthDateAndMajorCodeKeepTheirBlanks) {
  const CptHandOverExaminee e =
      ParseCptHandOverLine(handOverLine(" 12345", "  DOE", "JANE", " ", "1990 2 3", "20240312", " 12 "));
  EXPECT_EQ(e.birthDate, " 2/ 3/1990");
  EXPECT_EQ(e.majorCode, " 12 ");
  EXPECT_EQ(e.examineeSsn, "12345");
  EXPECT_EQ(e.lastName, "DOE");
  EXPECT_EQ(e.middleInitial, "");
}

// The test date comes from columns 99-106. When the four-character year there is below 1950, the
// year is rebuilt as 20 followed by columns 101-102. So 19491231 gives 2049, 19010228 gives 2001,
// and a blank century in "  240312" gives 2024.
TEST(CptHandOver, TestDatesBefore1950AreReadWithTheYearInTheTwoThousands) {
  struct Case {
    const char* field;  // positions 99-106
    QDate expected;
  };
  const Case cases[] = {
      {"20240312", QDate(2024, 3, 12)},
      {"19500101", QDate(1950, 1, 1)},    // not before 1950: kept
      {"19491231", QDate(2049, 12, 31)},  // "20" + positions 101-102
      {"  240312", QDate(2024, 3, 12)},   // blanks in 99-100, two-digit year
      {"00070704", QDate(2007, 7, 4)},
      {"19010228", QDate(2001, 2, 28)},
  };
  for (const Case& c : cases) {
    // All rows share one EXPECT, so the trace tags a failure with the field being tried.
    SCOPED_TRACE(c.field);
    EXPECT_EQ(ParseCptHandOverLine(handOverLine("1", "A", "B", "C", "19900101", c.field, "")).testDate, c.expected);
  }
}

TEST(CptHandOver, ATestDateThatIsNoDateFails) {
  // Letters, month 13, 30 February, all blanks and 00000101 must each be refused with
  // ConversionError rather than yield a date.
  for (const char* field : {"2024AB12", "20241312", "20240230", "        ", "00000101"}) {
    SCOPED_TRACE(field);
    EXPECT_THROW(ParseCptHandOverLine(handOverLine("1", "A", "B", "C", "19900101", field, "")), ConversionError);
  }
  // A line that ends long before the test-date columns also fails to parse.
  EXPECT_THROW(ParseCptHandOverLine("123456789DOE"), ConversionError);
}

// The file has CRLF line ends and a second line, and the record must match the first line alone.
// The lowercase path with backslashes still finds the file written as CPT/HAND.TXT.
TEST(CptHandOver, OnlyTheFirstLineOfTheFileIsRead) {
  testing::TemporaryDrives drives;
  const QString line = handOverLine("987654321", "ROE", "RICHARD", "M", "19851130", "20240105", "NURS");
  drives.writeFile("CPT/HAND.TXT", (line + "\r\nsecond line is not read\r\n").toLatin1());
  const CptHandOverExaminee e = ReadCptHandOverFile("C:\\CPT\\hand.txt");
  EXPECT_EQ(e.examineeSsn, "987654321");
  EXPECT_EQ(e.lastName, "ROE");
  EXPECT_EQ(e.testDate, QDate(2024, 1, 5));
  EXPECT_EQ(e.majorCode, "NURS");
}

// A path with no file and a file whose only line is too short both throw CptHandOverError. Its
// text embeds the path exactly as passed, between CRLF-separated sentences. ADD_FAILURE, unlike
// FAIL, lets the loop go on to the second path.
TEST(CptHandOver, AMissingOrBrokenFileGivesTheMessageNamingIt) {
  testing::TemporaryDrives drives;
  drives.writeFile("CPT/BROKEN.TXT", "123456789DOE");
  for (const char* path : {"C:\\CPT\\MISSING.TXT", "C:\\CPT\\BROKEN.TXT"}) {
    try {
      ReadCptHandOverFile(path);
      ADD_FAILURE() << path << " was read";
    } catch (const CptHandOverError& e) {
      EXPECT_EQ(e.text(), QStringLiteral("There was an error in reading the file passed from CPT.\r\nThe CPT file was: ") + path +
                              "\r\nPlease report this error to the test administrator.");
    }
  }
}

}  // namespace
}  // namespace core
