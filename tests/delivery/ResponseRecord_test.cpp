// The test record's answer text and remaining time as the test screens keep them.

#include "delivery/ResponseRecord.h"

#include <gtest/gtest.h>

namespace delivery {
namespace {

// A default record reads as 100 blanks; a shorter text is padded with blanks, so "12" gains 98
// spaces, and a 120-character text is cut to its first 100.
TEST(ResponseRecordTest, ReadTextIsPaddedOrCutToOneHundred) {
  EXPECT_EQ(ResponseRecord().text(), QString(100, QLatin1Char(' ')));
  EXPECT_EQ(ResponseRecord(QStringLiteral("12")).text(), QStringLiteral("12") + QString(98, QLatin1Char(' ')));
  EXPECT_EQ(ResponseRecord(QString(120, QLatin1Char('3'))).text(), QString(100, QLatin1Char('3')));
}

TEST(ResponseRecordTest, StoresEachKindOfAnswerAtItsPosition) {
  // Question n is stored at character n - 1, so question 7 with choice 3 gives six blanks, then
  // "3", then 93 blanks.
  struct Case {
    const char* what;
    QString before;
    int question;
    int chosen;
    QString after;
  };
  const QString blank(100, QLatin1Char(' '));
  // A choice of 0 is written as the digit '0'. This marks a question shown but not answered, and
  // it also overwrites an earlier answer. Questions outside 1 to 100 leave the text unchanged.
  const Case cases[] = {
      {"answered question 7 of a fresh record", {}, 7, 3, QStringLiteral("      3") + QString(93, QLatin1Char(' '))},
      {"shown and left without answer", {}, 2, 0, QStringLiteral(" 0") + QString(98, QLatin1Char(' '))},
      {"withdrawn answer replaces the earlier one", QStringLiteral("123"), 2, 0,
       QStringLiteral("103") + QString(97, QLatin1Char(' '))},
      {"changed answer", QStringLiteral("123"), 3, 5, QStringLiteral("125") + QString(97, QLatin1Char(' '))},
      {"last position", {}, 100, 4, QString(99, QLatin1Char(' ')) + QLatin1Char('4')},
      {"outside the record is ignored", QStringLiteral("1"), 101, 2, QStringLiteral("1") + QString(99, QLatin1Char(' '))},
      {"question 0 is ignored", QStringLiteral("1"), 0, 2, QStringLiteral("1") + QString(99, QLatin1Char(' '))},
  };
  for (const Case& c : cases) {
    ResponseRecord record(c.before);
    record.storeChoice(c.question, c.chosen);
    EXPECT_EQ(record.text(), c.after) << c.what;
    // The length stays 100 in every case, including the ignored ones.
    EXPECT_EQ(record.text().size(), 100) << c.what;
  }
}

// at counts from 1, like storeChoice. Positions never stored read as blank, at(0) reads as blank,
// and a question shown without an answer reads '0'.
TEST(ResponseRecordTest, UnseenQuestionsStayBlank) {
  ResponseRecord record;
  record.storeChoice(1, 2);
  record.storeChoice(3, 0);
  EXPECT_EQ(record.at(1), QLatin1Char('2'));
  EXPECT_EQ(record.at(2), QLatin1Char(' '));
  EXPECT_EQ(record.at(3), QLatin1Char('0'));
  EXPECT_EQ(record.at(4), QLatin1Char(' '));
  EXPECT_EQ(record.at(0), QLatin1Char(' '));
}

// 45 minutes is 2,700,000 ms out of 86,400,000 ms in a day, which is 45/1440, and 12 hours is 0.5.
TEST(ResponseRecordTest, TestTimeIsAFractionOfADay) {
  EXPECT_DOUBLE_EQ(testTimeFromMs(45 * 60 * 1000), 45.0 / 1440.0);
  EXPECT_DOUBLE_EQ(testTimeFromMs(12 * 60 * 60 * 1000), 0.5);
  EXPECT_EQ(msFromTestTime(45.0 / 1440.0), 45 * 60 * 1000);
  // The record keeps eight decimals: well within a second of what was saved.
  EXPECT_NEAR(static_cast<double>(msFromTestTime(0.03125432)), 0.03125432 * 86400000.0, 1.0);
  // A negative duration comes back as a negative millisecond count and is not clamped to zero.
  EXPECT_LT(msFromTestTime(testTimeFromMs(-1500)), 0);
}

}  // namespace
}  // namespace delivery
