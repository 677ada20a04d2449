/*
 * Turns the bytes of a delivered results file into a DownloadedRecord, or into a refusal with a
 * logged reason. parseDownloadedRecord checks the size, the text bytes, the field split, each
 * field's length and the field count, in that order. Only then does it read fields by fixed index,
 * and the field count decides how far the subtest and answer positions shift. Small helpers map
 * the record's answer codes, dates and numbers to the station's forms. DownloadedRecord's
 * accessors then derive the answers, the state code and the telephone text from the stored fields.
 */
#include "autopost/DownloadedRecord.h"

#include <QHash>
#include <QLocale>

namespace autopost {
namespace {

// Each block has four fields: the subtest name, the score, the standard error and the percentile
// rank.
constexpr int kSubtestBlocks = 11;

// The names whose postal code is not their first two letters.
const QHash<QString, QString>& stateCodes() {
  // The table is a static local, so it is built once on first use, and its keys are upper case
  // because stateCode looks names up upper-cased.
  static const QHash<QString, QString> codes{
      {QStringLiteral("ALASKA"), QStringLiteral("AK")},         {QStringLiteral("ARIZONA"), QStringLiteral("AZ")},
      {QStringLiteral("CONNECTICUT"), QStringLiteral("CT")},    {QStringLiteral("GEORGIA"), QStringLiteral("GA")},
      {QStringLiteral("HAWAII"), QStringLiteral("HI")},         {QStringLiteral("IOWA"), QStringLiteral("IA")},
      {QStringLiteral("KANSAS"), QStringLiteral("KS")},         {QStringLiteral("KENTUCKY"), QStringLiteral("KY")},
      {QStringLiteral("LOUISIANA"), QStringLiteral("LA")},      {QStringLiteral("MAINE"), QStringLiteral("ME")},
      {QStringLiteral("MARYLAND"), QStringLiteral("MD")},       {QStringLiteral("MINNESOTA"), QStringLiteral("MN")},
      {QStringLiteral("MISSISSIPPI"), QStringLiteral("MS")},    {QStringLiteral("MISSOURI"), QStringLiteral("MO")},
      {QStringLiteral("MONTANA"), QStringLiteral("MT")},        {QStringLiteral("NEVADA"), QStringLiteral("NV")},
      {QStringLiteral("NEW HAMPSHIRE"), QStringLiteral("NH")},  {QStringLiteral("NEW JERSEY"), QStringLiteral("NJ")},
      {QStringLiteral("NEW MEXICO"), QStringLiteral("NM")},     {QStringLiteral("NEW YORK"), QStringLiteral("NY")},
      {QStringLiteral("NORTH CAROLINA"), QStringLiteral("NC")}, {QStringLiteral("NORTH DAKOTA"), QStringLiteral("ND")},
      {QStringLiteral("PENNSYLVANIA"), QStringLiteral("PA")},   {QStringLiteral("RHODE ISLAND"), QStringLiteral("RI")},
      {QStringLiteral("SOUTH CAROLINA"), QStringLiteral("SC")}, {QStringLiteral("SOUTH DAKOTA"), QStringLiteral("SD")},
      {QStringLiteral("TENNESSEE"), QStringLiteral("TN")},      {QStringLiteral("TEXAS"), QStringLiteral("TX")},
      {QStringLiteral("WEST VIRGINIA"), QStringLiteral("WV")},  {QStringLiteral("VIRGINIA"), QStringLiteral("VA")},
      {QStringLiteral("VERMONT"), QStringLiteral("VT")},
  };
  return codes;
}

// Answer codes "0" to "7" of the record, by station question.
QString mapCode(const QString& value, const char* const (&table)[8]) {
  // Anything other than a single digit from 0 to 7, such as an empty field, "8" or "12", gives
  // blank, which leaves the question alone.
  if (value.size() != 1 || value.at(0) < u'0' || value.at(0) > u'7') return {};
  // The digit indexes the table directly: "3" picks table[3].
  return QString::fromLatin1(table[value.at(0).unicode() - u'0']);
}

QString q1Code(const QString& value, int schFlag16) {
  static const char* const second[8] = {"1", "3", "5", "8", "6", "2", "4", "8"};
  static const char* const first[8] = {"1", "4", "6", "8", "6", "2", "5", "8"};
  // For example, the value "1" gives "3" under flag 2 and "4" under any other flag.
  return mapCode(value, schFlag16 == 2 ? second : first);
}

// Q2, Q3 and Q6 know only "0" and "1".
QString yesNoCode(const QString& value, const char* zero, const char* one) {
  // Only an exact match counts, so " 0" or "yes" gives blank.
  if (value == u"0") return QString::fromLatin1(zero);
  if (value == u"1") return QString::fromLatin1(one);
  return {};
}

// "YYYY-MM-DD" -> "MM/DD/YYYY"; a shorter text gives what it has.
QString monthDayYear(QString text) {
  // The dashes are removed before slicing, so "abcd-ef-gh" becomes "abcdefgh" and then
  // "ef/gh/abcd". A four-character text such as "abcd" gives "//abcd".
  text.remove(u'-');
  return text.mid(4, 2) + u'/' + text.mid(6, 2) + u'/' + text.left(4);
}

std::optional<double> number(const QString& text) {
  bool ok = false;
  // The C locale always takes '.' as the decimal point, whatever the machine's locale is. Text
  // such as "N/A" or an empty field fails and gives nullopt.
  const double value = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok) return std::nullopt;
  return value;
}

bool isTextByte(char byte) {
  const auto c = static_cast<unsigned char>(byte);
  // Only bytes below 0x20 other than TAB, CR and LF are refused. 0x7F and all high bytes pass as
  // Latin-1 text.
  return c >= 0x20 || c == '\t' || c == '\r' || c == '\n';
}

RecordParse refused(RecordError error, const QString& message) {
  RecordParse parse;
  parse.error = error;
  parse.message = message;
  return parse;
}

}  // namespace

QStringList splitRecordFields(const QString& text) {
  QStringList fields;
  QString current;
  for (const QChar c : text) {
    // Every separator closes a field, even an empty one, and text after the last separator is
    // dropped. For example, "a|b\r\n" gives "a" and "b", while "a|b" gives only "a". CRLF counts
    // as one separator because LF is skipped.
    if (c == u'\t' || c == u'\r' || c == u'|') {
      fields.append(current);
      current.clear();
    } else if (c != u'\n') {
      current.append(c);
    }
  }
  return fields;
}

RecordParse parseDownloadedRecord(const QByteArray& bytes, int schFlag16) {
  // The size is checked before any scan, so the byte loop and the split below work on at most
  // kMaxRecordBytes bytes.
  if (bytes.size() > kMaxRecordBytes)
    return refused(RecordError::TooLarge,
                   QStringLiteral("the file is longer than any record (more than %1 bytes)").arg(kMaxRecordBytes));
  // A DOS end-of-file mark closing the text is not part of it.
  const QByteArray text = bytes.endsWith('\x1a') ? bytes.chopped(1) : bytes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The first offending byte is reported with its offset: a NUL at offset 5 reads "control byte
    // 0x00 at offset 5".
    if (!isTextByte(text.at(i)))
      return refused(RecordError::NotText,
                     QStringLiteral("not a text record (control byte 0x%1 at offset %2)")
                         .arg(static_cast<unsigned char>(text.at(i)), 2, 16, QLatin1Char('0'))
                         .arg(i));
  }
  // The service writes Windows text; Latin-1 reads every byte and the fields
  // the station keeps are plain letters and digits.
  const QStringList fields = splitRecordFields(QString::fromLatin1(text));
  // Empty input, or text with no separator at all, splits into no fields.
  if (fields.isEmpty()) return refused(RecordError::NoFields, QStringLiteral("the record has no fields"));
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (fields.at(i).size() > kMaxFieldLength)
      return refused(RecordError::FieldTooLong, QStringLiteral("field %1 has %2 characters, more than %3")
                                                    .arg(i)
                                                    .arg(fields.at(i).size())
                                                    .arg(kMaxFieldLength));
  }
  // A record of 94 fields or of 161 fields is refused here.
  if (fields.size() < kMinRecordFields || fields.size() > kMaxRecordFields)
    return refused(RecordError::FieldCount, QStringLiteral("the record has %1 fields; a results record has %2 to %3")
                                                .arg(fields.size())
                                                .arg(kMinRecordFields)
                                                .arg(kMaxRecordFields));

  DownloadedRecord r;
  r.fields = fields;
  // With 96 or more fields, every subtest and answer index moves two later, so the first subtest
  // name is field 27 instead of 25.
  r.layoutShift = fields.size() >= 96 ? 2 : 0;
  // A record of exactly 96 fields takes the shift but keeps 25 answers. Records of 97 to 160
  // fields take 50.
  r.answerFieldCount = fields.size() > 96 ? 50 : 25;
  // field() gives blank for a missing index, and the left() calls cap each stored identity text at
  // its documented length.
  r.examineeId = r.field(1).left(9).toUpper();
  r.lastName = r.field(2).toUpper().left(30);
  r.firstName = r.field(3).toUpper().left(20);
  r.middleInitial = r.field(4).toUpper().left(1);
  r.street = r.field(5);
  r.city = r.field(7);
  r.state = r.field(8);
  r.zip = r.field(9);
  r.telephone = r.field(10);
  r.majorCode = r.field(12).left(4);
  r.birthDate = monthDayYear(r.field(13));
  // The rebuilt text must parse as a real date, so a blank field or a month 13 leaves testDate
  // empty.
  const QDate testDate = QDate::fromString(monthDayYear(r.field(14)), QStringLiteral("MM/dd/yyyy"));
  if (testDate.isValid()) r.testDate = testDate;
  // The codes differ by question: Q2 maps 0 to "2" and 1 to "1", while Q3 and Q6 map 0 to "1" and
  // 1 to "2".
  r.q2 = yesNoCode(r.field(15), "2", "1");
  r.q1 = q1Code(r.field(16), schFlag16);
  r.q3 = yesNoCode(r.field(18), "1", "2");
  // Under any other coding, Q6 stays blank.
  if (schFlag16 == 2) r.q6 = yesNoCode(r.field(26), "1", "2");
  for (int i = 1; i <= kSubtestBlocks; ++i) {
    // i = 1 gives fields 25 to 28 and i = 11 gives fields 65 to 68. With the shift these become 27
    // to 30 and 67 to 70, which ends just before the first answer field.
    const int first = 21 + r.layoutShift + 4 * i;
    r.subtests.push_back({r.field(first).toUpper(), number(r.field(first + 1)), number(r.field(first + 2)),
                          number(r.field(first + 3))});
  }
  RecordParse parse;
  parse.record = std::move(r);
  return parse;
}

// Position 1 is field 69 plus the shift, the first answer field, and any position outside the
// record gives blank through field().
QString DownloadedRecord::positionedAnswer(int position) const { return field(68 + layoutShift + position); }

QStringList DownloadedRecord::answerFields() const {
  QStringList answers;
  // The list always has answerFieldCount entries, blank where the fields run out. For example, a
  // 97-field record fills answers from fields 71 to 96, followed by 24 blanks.
  for (int i = 1; i <= answerFieldCount; ++i) answers.append(field(68 + layoutShift + i));
  return answers;
}

QString DownloadedRecord::stateCode() const {
  const QString name = state.toUpper();
  // A listed name gives its code, and any other text gives its own first two letters upper-cased.
  // So "georgia" gives "GA", "Ohio" gives "OH", and "tx" stays "TX".
  return stateCodes().value(name, name).left(2);
}

QString DownloadedRecord::registrationPhone() const {
  QString digits;
  for (const QChar c : telephone)
    if (c >= u'0' && c <= u'9') digits.append(c);
  // Seven digits are read as a local number with a blank area code, so "555 1234" gives "(
  // )555-1234". Any other count is sliced as if it had ten digits, so "5551234567" gives
  // "(555)123-4567" and a shorter count leaves parts empty.
  if (digits.size() == 7) return QStringLiteral("(   )") + digits.left(3) + u'-' + digits.mid(3, 4);
  return u'(' + digits.left(3) + u')' + digits.mid(3, 3) + u'-' + digits.mid(6, 4);
}

}  // namespace autopost
