/*
 * Checks parseDownloadedRecord and splitRecordFields on records built by the RecordFixture
 * helpers. It covers where fields split, which layout a field count selects, and how identity,
 * address and answer fields are cut and coded. It also covers which inputs are refused, with which
 * RecordError. Each parse takes a schFlag16 value as its second argument, and that value changes
 * the answer coding tables. The tests expect a refused parse to leave record empty with a
 * non-empty message, and an accepted one to hold 11 subtests.
 */
#include "autopost/DownloadedRecord.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "autopost/RecordFixture.h"

namespace autopost {
namespace {

using testing::record;
using testing::recordFields;
using testing::recordText;

TEST(RecordFields, SeparatorsEndFieldsLineFeedsVanishAndAnUnendedTailIsNoField) {
  // Tab, "|" and CR each end a field, and a line feed is dropped, so "e\nf" becomes "ef". The
  // unended "tail" yields no field.
  EXPECT_EQ(splitRecordFields(QStringLiteral("a\tb|c\r\nd|e\nf|tail")),
            (QStringList{"a", "b", "c", "d", "ef"}));
  // Three separators in a row give three empty fields.
  EXPECT_EQ(splitRecordFields(QStringLiteral("||\r")), (QStringList{"", "", ""}));
  // Text without any separator gives no fields at all.
  EXPECT_TRUE(splitRecordFields(QStringLiteral("no separator at all")).isEmpty());
}

// fieldCount is the record's width, shift the layoutShift expected for it, and answerFields how
// many fields answerFields() should return.
struct LayoutCase {
  int fieldCount;
  int shift;
  int answerFields;
};

class RecordLayout : public ::testing::TestWithParam<LayoutCase> {};

// The first and the last subtest block and answer field, where each layout puts them.
TEST_P(RecordLayout, SubtestBlocksAndAnswerFieldsSitWhereTheFieldCountSays) {
  const LayoutCase c = GetParam();
  // Each subtest block is four fields (name, score, standard error, percentile rank). Blocks start
  // at 25+shift and end at 65+shift, which makes (65-25)/4+1 = 11 blocks.
  const int first = 25 + c.shift;
  const int last = 65 + c.shift;
  QMap<int, QString> set{{first, "esl listening"}, {first + 1, "7.25"}, {first + 2, "0.4"}, {first + 3, "61"},
                         {last, "WritePlacer ESL"}, {last + 1, "5"},    {last + 2, "N/A"}, {last + 3, ""},
                         {69 + c.shift, "first answer"}};
  // The last answer field sits at 68+shift+answerFields. For 95 fields that is index 93 and for
  // 121 it is 120, both inside the record. For 97 it is also 120, beyond the record, so it is not
  // set.
  if (68 + c.shift + c.answerFields < c.fieldCount) set.insert(68 + c.shift + c.answerFields, "last answer");
  const RecordParse parse = parseDownloadedRecord(record(c.fieldCount, set), 0);
  ASSERT_TRUE(parse.record) << parse.message.toStdString();
  const DownloadedRecord& r = *parse.record;
  EXPECT_EQ(r.layoutShift, c.shift);
  ASSERT_EQ(r.subtests.size(), 11U);
  EXPECT_EQ(r.subtests.front().name, "ESL LISTENING");
  EXPECT_EQ(r.subtests.front().score, 7.25);
  EXPECT_EQ(r.subtests.front().standardError, 0.4);
  EXPECT_EQ(r.subtests.front().percentileRank, 61.0);
  EXPECT_EQ(r.subtests.back().name, "WRITEPLACER ESL");
  EXPECT_EQ(r.subtests.back().score, 5.0);
  EXPECT_FALSE(r.subtests.back().standardError);
  // "N/A" and a blank field are expected to leave the standard error and the rank without a value.
  EXPECT_FALSE(r.subtests.back().percentileRank);
  const QStringList answers = r.answerFields();
  ASSERT_EQ(answers.size(), c.answerFields);
  EXPECT_EQ(answers.front(), "first answer");
  // positionedAnswer counts from 1.
  EXPECT_EQ(r.positionedAnswer(1), "first answer");
  // A 97-field record is short of the 50 answer fields its layout has: the missing ones read blank.
  EXPECT_EQ(answers.back(), 68 + c.shift + c.answerFields < c.fieldCount ? "last answer" : "");
}

INSTANTIATE_TEST_SUITE_P(FieldCounts, RecordLayout,
                         ::testing::Values(LayoutCase{95, 0, 25}, LayoutCase{96, 2, 25}, LayoutCase{97, 2, 50},
                                           LayoutCase{121, 2, 50}),
                         [](const auto& testInfo) { return "Fields" + std::to_string(testInfo.param.fieldCount); });

TEST(DownloadedRecordIdentity, IsUpperCasedAndCutToTheStationsWidths) {
  // Checks the cut widths: id 9, last name 30, first name 20, middle initial 1, major 4. The birth
  // date is turned from YYYY-MM-DD into MM/DD/YYYY, and the test date is parsed into a QDate.
  const RecordParse parse = parseDownloadedRecord(
      record(121, {{1, "ab1234567890"},
                   {2, "Featherstonehaugh-Wolfeschlegelsteinhausen"},
                   {3, "Maximiliana Evangeline"},
                   {4, "quincy"},
                   {12, "BIOL12"},
                   {13, "1990-07-04"},
                   {14, "2024-03-05"}}),
      0);
  ASSERT_TRUE(parse.record);
  const DownloadedRecord& r = *parse.record;
  EXPECT_EQ(r.examineeId, "AB1234567");
  EXPECT_EQ(r.lastName, "FEATHERSTONEHAUGH-WOLFESCHLEGE");
  EXPECT_EQ(r.firstName, "MAXIMILIANA EVANGELI");
  EXPECT_EQ(r.middleInitial, "Q");
  EXPECT_EQ(r.majorCode, "BIOL");
  EXPECT_EQ(r.birthDate, "07/04/1990");
  EXPECT_EQ(r.testDate, QDate(2024, 3, 5));
  // The address stays as it came for the intake's address step.
  EXPECT_EQ(r.street, "12 Orchard Row");
  EXPECT_EQ(r.city, "Millbrook");
  EXPECT_EQ(r.zip, "43001");
}

TEST(DownloadedRecordIdentity, ATestDateThatIsNoDateIsLeftForTodayAndTheBirthDateKeepsItsText) {
  // The birth date is only rearranged as text, so the impossible 30 February passes. A test date
  // that does not parse leaves testDate empty.
  const RecordParse parse = parseDownloadedRecord(record(95, {{13, "2001-02-30"}, {14, "yesterday"}}), 0);
  ASSERT_TRUE(parse.record);
  EXPECT_FALSE(parse.record->testDate);
  EXPECT_EQ(parse.record->birthDate, "02/30/2001");
}

// q1, q2, q3 and q6 are the coded answers expected from fields 15, 16, 18 and 26.
struct CodingCase {
  QString value;
  int schFlag16;
  QString q1, q2, q3, q6;
};

class AnswerCoding : public ::testing::TestWithParam<CodingCase> {};

// The same value sits in all four answer fields; each question reads it by its own table.
TEST_P(AnswerCoding, MapsEachAnswerFieldByItsQuestionsTable) {
  const CodingCase c = GetParam();
  const RecordParse parse =
      parseDownloadedRecord(record(96, {{15, c.value}, {16, c.value}, {18, c.value}, {26, c.value}}), c.schFlag16);
  ASSERT_TRUE(parse.record);
  EXPECT_EQ(parse.record->q1, c.q1);
  EXPECT_EQ(parse.record->q2, c.q2);
  EXPECT_EQ(parse.record->q3, c.q3);
  EXPECT_EQ(parse.record->q6, c.q6);
}

INSTANTIATE_TEST_SUITE_P(
    Codings, AnswerCoding,
    ::testing::Values(CodingCase{"0", 0, "1", "2", "1", ""}, CodingCase{"1", 0, "4", "1", "2", ""},
                      CodingCase{"2", 0, "6", "", "", ""}, CodingCase{"3", 0, "8", "", "", ""},
                      CodingCase{"4", 0, "6", "", "", ""}, CodingCase{"5", 0, "2", "", "", ""},
                      CodingCase{"6", 0, "5", "", "", ""}, CodingCase{"7", 0, "8", "", "", ""},
                      CodingCase{"0", 2, "1", "2", "1", "1"}, CodingCase{"1", 2, "3", "1", "2", "2"},
                      CodingCase{"2", 2, "5", "", "", ""}, CodingCase{"3", 2, "8", "", "", ""},
                      CodingCase{"4", 2, "6", "", "", ""}, CodingCase{"5", 2, "2", "", "", ""},
                      CodingCase{"6", 2, "4", "", "", ""}, CodingCase{"7", 2, "8", "", "", ""},
                      CodingCase{"8", 2, "", "", "", ""}, CodingCase{"", 2, "", "", "", ""},
                      CodingCase{" 1", 0, "", "", "", ""}, CodingCase{"1", 1, "4", "1", "2", ""}),
    [](const auto& testInfo) {
      // The name is built from the index and the flag, because values such as "" and " 1" cannot
      // form test names.
      return "Value" + std::to_string(testInfo.index) + "Flag" + std::to_string(testInfo.param.schFlag16);
    });

TEST(DownloadedRecordAddress, StateNamesBecomeTheirCodeAndOthersTheirFirstTwoLetters) {
  // Full state names map to their code regardless of case, as "Maine" to ME and not MA; other text
  // keeps its first two letters in upper case.
  const QList<std::pair<QString, QString>> cases{{"new york", "NY"},     {"California", "CA"}, {"West Virginia", "WV"},
                                                 {"VIRGINIA", "VA"},     {"Maine", "ME"},      {"oh", "OH"},
                                                 {"", ""}};
  for (const auto& [state, code] : cases) {
    const RecordParse parse = parseDownloadedRecord(record(95, {{8, state}}), 0);
    ASSERT_TRUE(parse.record);
    EXPECT_EQ(parse.record->stateCode(), code) << state.toStdString();
  }
}

TEST(DownloadedRecordAddress, TelephoneDigitsFillTheAreaCodeMask) {
  // Only digits count. Seven digits leave the area code as three spaces, an eleventh digit is
  // dropped, and an empty field gives the bare mask "()-".
  const QList<std::pair<QString, QString>> cases{{"555-1234", "(   )555-1234"},
                                                 {"(612) 555-0199", "(612)555-0199"},
                                                 {"612.555.0199 ext 4", "(612)555-0199"},
                                                 {"", "()-"}};
  for (const auto& [phone, stored] : cases) {
    const RecordParse parse = parseDownloadedRecord(record(95, {{10, phone}}), 0);
    ASSERT_TRUE(parse.record);
    EXPECT_EQ(parse.record->registrationPhone(), stored) << phone.toStdString();
  }
}

struct BadInputCase {
  const char* name;
  QByteArray bytes;
  RecordError error;
};

class BadRecord : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadRecord, IsRefusedWithAReason) {
  const RecordParse parse = parseDownloadedRecord(GetParam().bytes, 0);
  EXPECT_FALSE(parse.record);
  EXPECT_EQ(parse.error, GetParam().error);
  EXPECT_FALSE(parse.message.isEmpty());
}

// 4096 bytes from a fixed formula; since 131 is odd, each of the 256 byte values occurs 16 times.
QByteArray garbage() {
  QByteArray bytes;
  for (int i = 0; i < 4096; ++i) bytes.append(static_cast<char>((i * 131 + 7) % 256));
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadRecord,
    ::testing::Values(BadInputCase{"Empty", QByteArray(), RecordError::NoFields},
                      BadInputCase{"NoSeparator", "just some words", RecordError::NoFields},
                      BadInputCase{"BinaryGarbage", garbage(), RecordError::NotText},
                      BadInputCase{"NulInsideARecord", record(95).replace("Okafor", QByteArray("Oka\0for", 7)),
                                   RecordError::NotText},
                      BadInputCase{"TenFields", record(10), RecordError::FieldCount},
                      BadInputCase{"NinetyFourFields", record(94), RecordError::FieldCount},
                      BadInputCase{"FiveHundredFields", record(500), RecordError::FieldCount},
                      BadInputCase{"LongField", record(95, {{5, QString(300, u'x')}}), RecordError::FieldTooLong},
                      BadInputCase{"HundredThousandCharacterField", record(95, {{5, QString(100000, u'x')}}),
                                   RecordError::TooLarge}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DownloadedRecordBounds, TheLargestAcceptedShapesAndAClosingEndOfFileMarkAreRead) {
  // The edges: kMaxRecordFields fields and a kMaxFieldLength field are accepted, one more field is
  // refused, and a trailing 0x1A byte after the CR LF is tolerated.
  EXPECT_TRUE(parseDownloadedRecord(record(kMaxRecordFields), 0).record);
  EXPECT_TRUE(parseDownloadedRecord(record(121, {{5, QString(kMaxFieldLength, u'x')}}), 0).record);
  EXPECT_TRUE(parseDownloadedRecord(record(95) + '\x1a', 0).record);
  EXPECT_FALSE(parseDownloadedRecord(record(kMaxRecordFields + 1), 0).record);
}

// Random bytes and random cuts of a good record: every one read or refused, none crashing.
TEST(DownloadedRecordBounds, RandomInputIsReadOrRefusedNeverHalfRead) {
  // The fixed seed makes the 2000 inputs the same on every run.
  QRandomGenerator random(22);
  const QByteArray good = record(121, {{27, "ARITHMETIC"}, {28, "88"}});
  for (int round = 0; round < 2000; ++round) {
    // Odd rounds start from a prefix of the good record with a random length from 0 to its full
    // size, and even rounds start empty; 0 to 299 random bytes follow either way.
    QByteArray bytes = round % 2 ? good.left(random.bounded(good.size() + 1)) : QByteArray();
    const int extra = random.bounded(300);
    for (int i = 0; i < extra; ++i) bytes.append(static_cast<char>(random.bounded(256)));
    // round % 3 cycles schFlag16 through 0, 1 and 2.
    const RecordParse parse = parseDownloadedRecord(bytes, round % 3);
    if (parse.record) {
      EXPECT_GE(parse.record->fields.size(), kMinRecordFields);
      EXPECT_EQ(parse.record->subtests.size(), 11U);
    } else {
      EXPECT_FALSE(parse.message.isEmpty());
    }
  }
}

}  // namespace
}  // namespace autopost
