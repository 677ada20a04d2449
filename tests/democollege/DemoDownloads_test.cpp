/*
 * Reads the download text files that the demo writes into the station folder's download folder and
 * splits them into fields as described below. It checks that the three record lengths have the
 * right field counts, that subtest names and dates sit at their positions, and that the answer
 * fields carry questionnaire codes and an e-mail address.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "DemoCollegeFixture.h"

namespace democollege::testing {
namespace {

class DemoDownloads : public DemoCollegeFixture {
 protected:
  // Split as the station does: TAB, CR and "|" end a field, LF is skipped,
  // and only a field ended by a separator counts.
  static QStringList fields(const QString& name) {
    // The file is looked up under <station>/download/.
    QFile file(QDir(station()).filePath(QStringLiteral("download/") + name));
    // This is an EXPECT, not an ASSERT. A missing file gives an empty list, which the callers'
    // size checks then reject.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QStringList result;
    QString current;
    for (const char c : file.readAll()) {
      // For example, "A\tB|C\r\n" gives A, B and C. Text after the last separator is dropped.
      if (c == '\t' || c == '\r' || c == '|') {
        result.append(current);
        current.clear();
      } else if (c != '\n') {
        current += QLatin1Char(c);
      }
    }
    return result;
  }
};

// The three files have 95, 96 and 121 fields, each with the subtest name at its own index.
TEST_F(DemoDownloads, RecordsComeInTheThreeLengthsWithSubtestsWhereTheLengthPutsThem) {
  struct Case {
    const char* file;
    int fieldCount;  // the CR that ends the record ends its last field
    int firstSubtest;
    const char* subtest;
  };
  for (const Case& c : {Case{"AC100231.TXT", 95, 25, "READING COMPREHENSION"}, Case{"AC100232.TXT", 96, 27, "ESL READING SKILLS"},
                        Case{"AC100233.TXT", 121, 27, "READING COMPREHENSION"}}) {
    const QStringList f = fields(QString::fromLatin1(c.file));
    ASSERT_EQ(f.size(), c.fieldCount) << c.file;
    EXPECT_EQ(f[c.firstSubtest], QLatin1String(c.subtest)) << c.file;
    // The tests at indexes 13 and 14 hold the birth and test dates.
    EXPECT_EQ(f[14].size(), 10) << "test date yyyy-mm-dd";
    EXPECT_EQ(f[13].count(u'-'), 2) << "birth date yyyy-mm-dd";
  }
  EXPECT_TRUE(QDir(station()).exists(QStringLiteral("download/backup")));
}

// With s = 2, answer positions 1, 2 and 3 fall at fields 71, 72 and 73. The address may be
// anywhere in the 50 fields from 71 onward.
TEST_F(DemoDownloads, AnswerFieldsHoldCodesOfTheQuestionnaireAndAnEmailAddress) {
  const QStringList f = fields(QStringLiteral("AC100233.TXT"));
  const int s = 2;
  EXPECT_EQ(f[68 + s + 1], "3115") << "position 1: high school code";
  EXPECT_EQ(f[68 + s + 2], "3100") << "position 2: major code";
  EXPECT_EQ(f[68 + s + 3], "ACLU") << "position 3: information topics";
  EXPECT_TRUE(f.mid(69 + s, 50).contains(QStringLiteral("jlwhitfield@example.org")));
}

}  // namespace
}  // namespace democollege::testing
