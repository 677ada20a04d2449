/*
 * Checks an ini-style test catalogue, where each installed test is a section [Test n] whose
 * entries are keyed by number. The tests cover reading and rewriting entries, and the lookup that
 * finds a test's number from its file or code. The fixture gives each test a temporary folder and
 * a CATALOG.INI path in it. write() fills that file with raw bytes before TestCatalogue::load
 * reads it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "TemporaryDrives.h"
#include "core/TestCatalogue.h"

namespace core {
namespace {

class TestCatalogueFile : public ::testing::Test {
 protected:
  void write(const QByteArray& text) {
    QFile file(path);
    // Asserting the open stops the test at once, instead of loading a file that was never written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  QTemporaryDir dir;
  // dir is declared before path, so the temporary folder exists when path is built from it.
  QString path = dir.filePath(QStringLiteral("CATALOG.INI"));
};

// Entry keys are numbers: here 1 reads as FullTitle, 8 as ContentTable, 4 as ItemCount and 61 as
// ConversionTable. The leading ";" line is skipped, and an absent entry or test gives "".
TEST_F(TestCatalogueFile, TextsAreFoundByTestNumberAndEntry) {
  write("; installed tests\r\n[Test 1]\r\n1=Algebra Readiness Diagnostic Test\r\n3=ARD\r\n8=AR40S01\r\n"
        "[Test 12]\r\n4=50\r\n61=20,22,25,\r\n");
  const TestCatalogue catalogue = TestCatalogue::load(path);
  EXPECT_EQ(catalogue.text(1, TestCatalogue::FullTitle), "Algebra Readiness Diagnostic Test");
  EXPECT_EQ(catalogue.text(1, TestCatalogue::ContentTable), "AR40S01");
  EXPECT_EQ(catalogue.text(12, TestCatalogue::ItemCount), "50");
  EXPECT_EQ(catalogue.text(12, TestCatalogue::ConversionTable), "20,22,25,");
  EXPECT_EQ(catalogue.text(1, TestCatalogue::ConversionTable), "");
  EXPECT_EQ(catalogue.text(2, TestCatalogue::FullTitle), "");
  EXPECT_EQ(catalogue.numbers(), (QList<int>{1, 12}));
}

TEST_F(TestCatalogueFile, MissingFileIsAnEmptyCatalogue) {
  const TestCatalogue catalogue = TestCatalogue::load(dir.filePath(QStringLiteral("none.ini")));
  EXPECT_TRUE(catalogue.numbers().isEmpty());
  EXPECT_EQ(CatalogueNumber(catalogue, QStringLiteral("AR40S01")), 0);
}

// Rewriting test 2 replaces its whole section, so AnswerKey disappears; a value of a single blank
// is kept as written.
TEST_F(TestCatalogueFile, WrittenEntriesReadBackWithTheirBlanks) {
  TestCatalogue::writeEntry(path, 2, {{TestCatalogue::FormLetter, QStringLiteral(" ")},
                                      {TestCatalogue::FullTitle, QStringLiteral("Elementary Algebra")},
                                      {TestCatalogue::AnswerKey, QStringLiteral("ABCDE")}});
  TestCatalogue::writeEntry(path, 2, {{TestCatalogue::FullTitle, QStringLiteral("Elementary Algebra, Form B")}});
  const TestCatalogue catalogue = TestCatalogue::load(path);
  EXPECT_EQ(catalogue.text(2, TestCatalogue::FullTitle), "Elementary Algebra, Form B");
  EXPECT_EQ(catalogue.text(2, TestCatalogue::AnswerKey), "") << "a rewritten entry replaces the whole section";
  TestCatalogue::writeEntry(path, 3, {{TestCatalogue::FormLetter, QStringLiteral(" ")}});
  EXPECT_EQ(TestCatalogue::load(path).text(3, TestCatalogue::FormLetter), " ");
}

TEST_F(TestCatalogueFile, TheCatalogueIsFoundInTheTestFolderByDriveText) {
  testing::TemporaryDrives drives;
  drives.makeFolder(QStringLiteral("QEX/ZOLTTEST"));
  TestCatalogue::writeEntry(drives.onC(QStringLiteral("QEX/ZOLTTEST/CATALOG.INI")), 5, {{TestCatalogue::Code, QStringLiteral("XYZ")}});
  // in() takes a folder as drive text and reads CATALOG.INI from it.
  EXPECT_EQ(TestCatalogue::in(QStringLiteral("C:\\QEX\\ZOLTTEST\\")).text(5, TestCatalogue::Code), "XYZ");
}

struct NumberCase {
  const char* name;
  int expected;
};

// Runs one lookup per NumberCase against the same written catalogue.
class CatalogueNumberCases : public TestCatalogueFile, public ::testing::WithParamInterface<NumberCase> {};

// Test 3 is named by both its file and its code; test 7's code equals test
// 9's file name, so the lower number wins; test 99 is the last one searched.
TEST_P(CatalogueNumberCases, FirstTestWhoseFileOrCodeMatchesExactly) {
  write("[Test 3]\r\n3=EAD\r\n8=EA50C86\r\n[Test 7]\r\n3=SHARED\r\n8=FILE7\r\n[Test 9]\r\n3=C9\r\n8=SHARED\r\n"
        "[Test 99]\r\n3=LAST\r\n8=LASTFILE\r\n[Test 100]\r\n3=BEYOND\r\n");
  const TestCatalogue catalogue = TestCatalogue::load(path);
  EXPECT_EQ(CatalogueNumber(catalogue, QString::fromLatin1(GetParam().name)), GetParam().expected);
}

// "ea50c86" fails because matching is case-sensitive, and "EA50C8" fails because a prefix is not
// enough.
INSTANTIATE_TEST_SUITE_P(Names, CatalogueNumberCases,
                         ::testing::Values(NumberCase{"", 0}, NumberCase{"EA50C86", 3}, NumberCase{"EAD", 3},
                                           NumberCase{"ea50c86", 0}, NumberCase{"SHARED", 7}, NumberCase{"C9", 9},
                                           NumberCase{"LASTFILE", 99}, NumberCase{"BEYOND", 0},
                                           NumberCase{"EA50C8", 0}),
                         [](const ::testing::TestParamInfo<NumberCase>& c) {
                           // gtest needs a non-empty test name, so the empty case is named
                           // "Empty".
                           return *c.param.name ? std::string(c.param.name) : std::string("Empty");
                         });

}  // namespace
}  // namespace core
