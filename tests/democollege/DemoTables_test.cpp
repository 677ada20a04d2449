/*
 * Checks the demo college's tables below the fixture's "c" folder. Every DBF must open read-only
 * and every structural index must verify, both through the xbase library and through the
 * command-line tool. Fixed master, lookup and setup tables must carry the expected tags, testing
 * periods and answer keys. The fixture helpers find files by pattern in a sorted list, open tables
 * read-only, and gather one trimmed field from every record, so each test opens and drops its own
 * tables without shared state.
 */
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <set>

#include "DemoCollegeFixture.h"
#include "core/TestCatalogue.h"
#include "xbase/error.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace democollege::testing {
namespace {

using core::TestCatalogue;

class DemoTables : public DemoCollegeFixture {
 protected:
  // Searches every subfolder of the root's "c" folder; sorting keeps the visiting order, and so
  // SCOPED_TRACE output, the same from run to run.
  static QStringList filesMatching(const QString& pattern) {
    QStringList files;
    QDirIterator it(root->filePath(QStringLiteral("c")), {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(it.next());
    files.sort();
    return files;
  }
  // Read-only access keeps the checks from changing the demo files that other tests read.
  static std::unique_ptr<xbase::Table> open(const QString& path) {
    xbase::OpenOptions options;
    options.access = xbase::AccessMode::ReadOnly;
    return xbase::Table::open(path.toStdString(), options);
  }
  // Walks from first() until next() returns false, so an empty table gives an empty vector.
  static std::vector<std::string> column(const QString& path, const char* field) {
    auto table = open(path);
    std::vector<std::string> values;
    for (bool more = table->first(); more; more = table->next()) values.push_back(table->getTrimmed(field));
    return values;
  }
};

TEST_F(DemoTables, EveryDbfTableOpensAndEveryTagVerifies) {
  const QStringList tables = filesMatching(QStringLiteral("*.dbf"));
  // The lower bounds here and below fail the test if the search finds far fewer files than the
  // demo holds, instead of passing on nothing.
  ASSERT_GT(tables.size(), 100);
  int tagged = 0;
  for (const QString& path : tables) {
    SCOPED_TRACE(path.toStdString());
    std::unique_ptr<xbase::Table> table;
    ASSERT_NO_THROW(table = open(path));
    // Only tables with a structural index count towards tagged and get their tags verified.
    if (!table->hasStructuralIndex()) continue;
    ++tagged;
    xbase::IndexSet indexes(*table);
    EXPECT_FALSE(indexes.tagNames().empty());
    const auto problem = indexes.verify();
    // The problem text is printed only when verify() reports one.
    EXPECT_FALSE(problem.has_value()) << problem.value_or("");
  }
  EXPECT_GT(tagged, 50);
}

TEST_F(DemoTables, TheCommandLineToolVerifiesEveryTag) {
  // QEX_XBASE_TOOL, when set, replaces the built tool's path.
  const QString tool =
      qEnvironmentVariable("QEX_XBASE_TOOL", QStringLiteral(QEX_BINARY_DIR) + QStringLiteral("/bin/xbase"));
  ASSERT_TRUE(QFileInfo(tool).isExecutable()) << tool.toStdString();
  int verified = 0;
  // The tool verifies tables it can open without a password: every DBF table
  // and the plain ADT tables (the encrypted ones are verified in DemoContent).
  for (const QString& path : filesMatching(QStringLiteral("*.dbf")) + filesMatching(QStringLiteral("*.adt"))) {
    std::unique_ptr<xbase::Table> table;
    try {
      // A table the library cannot open raises xbase::Error and is left out of the count rather
      // than failing the test.
      table = open(path);
    } catch (const xbase::Error&) {
      continue;
    }
    if (!table->hasStructuralIndex()) continue;
    // The table is released before the tool is started on the same file.
    table.reset();
    QProcess verify;
    verify.start(tool, {QStringLiteral("verify"), path});
    // Each verification may take up to 30 seconds before the test stops.
    ASSERT_TRUE(verify.waitForFinished(30000));
    EXPECT_EQ(verify.exitCode(), 0) << path.toStdString() << ": " << verify.readAllStandardError().toStdString();
    ++verified;
  }
  EXPECT_GT(verified, 60);
}

TEST_F(DemoTables, MasterFoldersCarryTheTagsTheStationSeeksOn) {
  auto students = open(folder(QStringLiteral("ZOLTDATA/DATA002/STUDMAST.DBF")));
  const std::vector<std::string> studentTags = xbase::IndexSet(*students).tagNames();
  EXPECT_EQ(std::set<std::string>(studentTags.begin(), studentTags.end()), (std::set<std::string>{"LNAME", "SSN"}));
  auto scores = open(folder(QStringLiteral("ZOLTDATA/DATA901/SCORMAST.DBF")));
  const std::vector<std::string> scoreTags = xbase::IndexSet(*scores).tagNames();
  EXPECT_EQ(std::set<std::string>(scoreTags.begin(), scoreTags.end()), (std::set<std::string>{"SSN", "SSNCODE"}));
  auto lookup = open(folder(QStringLiteral("ZOLTDATA/STUDLOOK.DBF")));
  // Compared as a vector, since the lookup table must carry exactly this one tag.
  EXPECT_EQ(xbase::IndexSet(*lookup).tagNames(), std::vector<std::string>{"SSNUNIQUE"});
  for (const char* period : {"001", "002", "003", "901", "999"})
    EXPECT_TRUE(QFileInfo::exists(folder(QStringLiteral("ZOLTDATA/DATA%1/ZOLTTSTM.DBF").arg(QLatin1String(period))))) << period;
}

TEST_F(DemoTables, TestingPeriodsLieAroundTheGivenDay) {
  auto periods = open(folder(QStringLiteral("ZOLTSET/ZOLTTP.DBF")));
  xbase::IndexSet indexes(*periods);
  // Under the TPCATEGORY order the expected sequence is 1, 2, 3, 901, 999.
  indexes.setOrder("TPCATEGORY");
  std::vector<int> order;
  const xbase::Date today = xbase::Date::fromYmd(kToday.year(), kToday.month(), kToday.day());
  int current = 0;
  for (bool more = periods->first(); more; more = periods->next()) {
    const int n = static_cast<int>(periods->getInteger("TPNUMBER"));
    order.push_back(n);
    // Only numbers below 500 can be current; a later matching period overwrites an earlier one.
    if (n < 500 && periods->getDate("TPBEGDATE") <= today && today <= periods->getDate("TPENDDATE")) current = n;
    EXPECT_LE(periods->getDate("TPBEGDATE"), periods->getDate("TPENDDATE"));
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 901, 999})) << "ordinary periods by begin date, then class diagnostics, then special";
  EXPECT_EQ(current, 2);
}

// The station scores with the catalogue's key and pattern, the setup programs
// with TESTCONF's: both must agree in every period, and both with the items.
TEST_F(DemoTables, CatalogueKeysAgreeWithTheSetupOfEveryPeriod) {
  const TestCatalogue catalogue = TestCatalogue::in(QStringLiteral("C:\\QEX\\ZOLTTEST\\"));
  // The item tests; the inventory and the ATB form are scored by rating or not given.
  QList<int> itemTests;
  // Numbers up to 49 are the item tests, which must be exactly 1, 2 and 3.
  for (const int n : catalogue.numbers())
    if (n <= 49) itemTests << n;
  ASSERT_EQ(itemTests, (QList<int>{1, 2, 3}));
  for (const char* period : {"001", "002", "003", "901", "999"}) {
    const QString path = folder(QStringLiteral("ZOLTSET/SETUP%1/TESTCONF.DBF").arg(QLatin1String(period)));
    auto keys = open(path);
    xbase::IndexSet indexes(*keys);
    indexes.setOrder("Code");
    for (const int n : itemTests) {
      SCOPED_TRACE(std::to_string(n) + " in period " + period);
      const QString code = catalogue.text(n, TestCatalogue::Code);
      // The seek positions keys on the matching record, so the fields read below belong to this
      // test's code.
      ASSERT_TRUE(indexes.seek(code.toStdString()));
      const QString key = catalogue.text(n, TestCatalogue::AnswerKey);
      EXPECT_EQ(keys->getTrimmed("KEY"), key.toStdString());
      EXPECT_EQ(keys->getTrimmed("SS_PATTERN"), catalogue.text(n, TestCatalogue::SubscorePattern).toStdString());
      EXPECT_EQ(key.size(), catalogue.text(n, TestCatalogue::ItemCount).toInt());
      // With a ChoiceCount of 4, lastChoice is 'D' and every key letter must lie in A to D.
      const QChar lastChoice(u'A' + catalogue.text(n, TestCatalogue::ChoiceCount).toInt() - 1);
      for (const QChar c : key) EXPECT_TRUE(c >= u'A' && c <= lastChoice) << key.toStdString();
      int subscoreItems = 0;
      // The field at SubscoreItems + i holds the item count of subscore i; the counts must add up
      // to the key length.
      for (int i = 1; i <= catalogue.text(n, TestCatalogue::SubscoreCount).toInt(); ++i)
        subscoreItems += catalogue.text(n, TestCatalogue::SubscoreItems + i).toInt();
      EXPECT_EQ(subscoreItems, key.size());
    }
  }
}

TEST_F(DemoTables, WeightsRepresentEveryMethodAndConversionTablesCoverEveryRawScore) {
  const std::vector<std::string> methods = column(folder(QStringLiteral("ZOLTSET/SETUP002/TestWgts.dbf")), "TWGTFLAG1");
  EXPECT_EQ(std::set<std::string>(methods.begin(), methods.end()),
            (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  const TestCatalogue catalogue = TestCatalogue::in(QStringLiteral("C:\\QEX\\ZOLTTEST\\"));
  const QString conversion = catalogue.text(1, TestCatalogue::ConversionTable);
  ASSERT_TRUE(conversion.endsWith(u','));
  // The list ends with a comma, so a 20-item test needs 21 commas, one entry for each raw score
  // from 0 to 20.
  EXPECT_EQ(conversion.count(u','), catalogue.text(1, TestCatalogue::ItemCount).toInt() + 1);
}

TEST_F(DemoTables, PrintLabelsNameEveryCatalogueTest) {
  const std::vector<std::string> codes = column(folder(QStringLiteral("ZOLTSET/SETUP002/TESTS.DBF")), "CODE");
  // Each code need only appear somewhere in the CODE column; order and duplicates are not checked.
  for (const char* code : {"ARD", "EAD", "IAD", "S21", "S23"})
    EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
}

}  // namespace
}  // namespace democollege::testing
