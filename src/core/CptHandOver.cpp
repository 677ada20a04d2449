/*
 * Reads the first line of a CPT hand-over file and cuts it into examinee fields by fixed columns.
 * Any failure to open the file, or to turn a column into a number or a date, becomes a
 * CptHandOverError naming the path. Other exceptions pass through unchanged.
 */
#include "core/CptHandOver.h"

#include <QFile>

#include "core/ConversionError.h"
#include "core/TextHelpers.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"

namespace core {
namespace {

// Blanks are stripped before the cut to capacity. For example, the last name takes 31 characters
// and keeps at most 30.
QString field(const QString& line, int from, int length, int capacity) {
  return StripBlanks(SubText(line, from, length)).left(capacity);
}

// A whole number with blanks around it, as the CPT program writes them.
int number(const QString& text) {
  bool ok = false;
  // Empty or blank text fails as well, so a line too short for the date columns throws.
  const int value = AllTrim(text).toInt(&ok);
  if (!ok) throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return value;
}

QDate date(int year, int month, int day) {
  const QDate result(year, month, day);
  // QDate accepts negative years, so they are refused here separately.
  if (year < 1 || !result.isValid()) throw ConversionError(QStringLiteral("Invalid argument to date encode"));
  return result;
}

}  // namespace

CptHandOverError::CptHandOverError(const QString& path)
    : std::runtime_error("error in reading the CPT hand-over file"),
      m_text(QStringLiteral("There was an error in reading the file passed from CPT.\r\nThe CPT file was: ") + path +
             QStringLiteral("\r\nPlease report this error to the test administrator.")) {}

CptHandOverExaminee ParseCptHandOverLine(const QString& line) {
  CptHandOverExaminee examinee;
  examinee.examineeSsn = field(line, 1, 9, 11);
  examinee.lastName = field(line, 10, 31, 30);
  examinee.firstName = field(line, 42, 24, 20);
  examinee.middleInitial = field(line, 66, 1, 1);
  // The three pieces are joined with slashes without any check.
  examinee.birthDate = SubText(line, 94, 2) + u'/' + SubText(line, 96, 2) + u'/' + SubText(line, 90, 4);
  const int month = number(SubText(line, 103, 2));
  const int day = number(SubText(line, 105, 2));
  examinee.testDate = date(number(SubText(line, 99, 4)), month, day);
  // A four-digit year such as "0024" gives a date before 1950, so the year is rebuilt from "20"
  // and the last two digits: 2024. "1949" likewise becomes 2049. A year of "0000" throws before
  // this fallback is reached.
  if (examinee.testDate < QDate(1950, 1, 1))
    examinee.testDate = date(number(QStringLiteral("20") + SubText(line, 101, 2)), month, day);
  examinee.majorCode = SubText(line, 107, 4);
  return examinee;
}

CptHandOverExaminee ReadCptHandOverFile(const QString& path) {
  try {
    QFile file(platform::hostPath(path));
    if (!file.open(QIODevice::ReadOnly)) throw CptHandOverError(path);
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return ParseCptHandOverLine(QString::fromLatin1(line));
  } catch (const ConversionError&) {
    throw CptHandOverError(path);
  } catch (const platform::FileError&) {
    throw CptHandOverError(path);
  }
}

}  // namespace core
