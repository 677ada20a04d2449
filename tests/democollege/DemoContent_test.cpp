/*
 * Reads back the demo college that the fixture writes once per suite and checks its tables the way
 * the station uses them: which password opens each table, whether indexes verify, whether item
 * tables agree with the catalogue, and the questionnaire's download codes, placement and test
 * conditions, and page messages. Tables are opened read-only through the helpers below, with the
 * content or user password taken from BuildSettings. The SQL tests copy or create a one-row
 * scratch table in a QTemporaryDir. They then run the stored WHERE fragments against it through
 * xbase::runOneTableQuery, so a condition that names a missing field or fails to parse makes the
 * test fail.
 */
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QImage>
#include <algorithm>
#include <map>
#include <set>

#include "DemoCollegeFixture.h"
#include "core/BuildSettings.h"
#include "core/TestCatalogue.h"
#include "xbase/error.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/sql.h"
#include "xbase/table.h"

namespace democollege::testing {
namespace {

using core::TestCatalogue;

class DemoContent : public DemoCollegeFixture {
 protected:
  // Always opens read-only. An empty password is passed on as an empty string, and the tests below
  // rely on a wrong or missing password making this throw xbase::Error.
  static std::unique_ptr<xbase::Table> open(const QString& path, const QString& password = QString()) {
    xbase::OpenOptions options;
    options.access = xbase::AccessMode::ReadOnly;
    options.password = password.toStdString();
    return xbase::Table::open(path.toStdString(), options);
  }
  // Both passwords come from a fresh BuildSettings on each call, so they always match what the
  // build itself uses.
  static QString contentPassword() { return core::BuildSettings().contentTablePassword(); }
  static QString userPassword() { return core::BuildSettings().userTablePassword(); }
  // For example, testTable("AR40S01") gives <program>/ZOLTTEST/AR40S01.adt on the temporary drive.
  static QString testTable(const QString& name) { return folder(QStringLiteral("ZOLTTEST/") + name + QStringLiteral(".adt")); }
};

// Four content tables and two user tables each open only with their own password and then report
// themselves encrypted. The other table kind's password and no password must both throw.
TEST_F(DemoContent, EncryptedTablesOpenOnlyWithTheirOwnPassword) {
  struct Case {
    QString path;
    QString password;
    QString otherPassword;
  };
  const std::vector<Case> cases = {
      {testTable(QStringLiteral("AR40S01")), contentPassword(), userPassword()},
      {testTable(QStringLiteral("EA50C86")), contentPassword(), userPassword()},
      {testTable(QStringLiteral("IA45C91")), contentPassword(), userPassword()},
      {testTable(QStringLiteral("TU02T00")), contentPassword(), userPassword()},
      {folder(QStringLiteral("ZOLTDATA/ZoltInfo.adt")), userPassword(), contentPassword()},
      {folder(QStringLiteral("ZOLTDATA/RemotePW.adt")), userPassword(), contentPassword()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_TRUE(open(c.path, c.password)->encrypted());
    // Swapping the cases' passwords checks that the two passwords are not interchangeable.
    EXPECT_THROW(open(c.path, c.otherPassword), xbase::Error);
    EXPECT_THROW(open(c.path), xbase::Error);
  }
}

TEST_F(DemoContent, EveryAdtTableOpensAndItsIndexVerifies) {
  // Walks every .adt below the temporary C: folder, so tables in both the program folder and the
  // station folder are covered.
  QDirIterator it(root->filePath(QStringLiteral("c")), {QStringLiteral("*.adt")}, QDir::Files, QDirIterator::Subdirectories);
  int tables = 0;
  int indexed = 0;
  while (it.hasNext()) {
    const QString path = it.next();
    SCOPED_TRACE(path.toStdString());
    std::unique_ptr<xbase::Table> table;
    // Tries no password first, then the content password, then the user password, and stops at the
    // first that opens. If all three throw, table stays null.
    for (const QString& password : {QString(), contentPassword(), userPassword()}) {
      try {
        table = open(path, password);
        break;
      } catch (const xbase::Error&) {
      }
    }
    // An ASSERT here ends the whole test at the first table that nothing opens, so the counts
    // below are not checked after that.
    ASSERT_TRUE(table) << "opens with no password the build knows";
    ++tables;
    // Tables without a structural index still count toward the table total, but there is nothing
    // to verify.
    if (!table->hasStructuralIndex()) continue;
    ++indexed;
    // verify returns an optional problem text, and an empty optional means the index agrees with
    // the records.
    const auto problem = table->indexes().verify();
    EXPECT_FALSE(problem.has_value()) << problem.value_or("");
  }
  // These lower bounds catch a generator that quietly writes fewer tables or fewer indexes.
  EXPECT_GE(tables, 40);
  EXPECT_GE(indexed, 16);
}

// The item engine checks the row count against the catalogue, takes the
// number of choices from it and draws the pictures as they are stored.
TEST_F(DemoContent, ItemTablesAgreeWithTheCatalogueAndHoldPictures) {
  // The catalogue is addressed by the station's own path. The host configuration that the fixture
  // installs maps drive C: to the temporary folder.
  const TestCatalogue catalogue = TestCatalogue::in(QStringLiteral("C:\\QEX\\ZOLTTEST\\"));
  for (const int n : catalogue.numbers()) {
    // Item tests are numbers 1-49; the passage tests' pages are checked with their compiler.
    if (n > 49) continue;
    const QString file = catalogue.text(n, TestCatalogue::ContentTable);
    SCOPED_TRACE(file.toStdString());
    auto table = open(testTable(file), contentPassword());
    // toInt gives 0 for a missing or non-numeric catalogue entry, which would then fail the row
    // count check.
    const int items = catalogue.text(n, TestCatalogue::ItemCount).toInt();
    const int choices = catalogue.text(n, TestCatalogue::ChoiceCount).toInt();
    EXPECT_EQ(static_cast<int>(table->recordCount()), items);
    // With the Primary order, records come in item order, so Q_NO must run 1, 2, 3… without gaps.
    table->indexes().setOrder("Primary");
    int expected = 0;
    for (bool more = table->first(); more; more = table->next()) {
      EXPECT_EQ(table->getInteger("Q_NO"), ++expected);
      const QImage question = QImage::fromData(QByteArray::fromStdString(table->getMemo("QUESTION")));
      EXPECT_FALSE(question.isNull());
      // Every table has five RESPONSE memos. With four choices, RESPONSE1 to RESPONSE4 must hold
      // pictures and RESPONSE5 must be empty.
      for (int r = 1; r <= 5; ++r) {
        const std::string picture = table->getMemo("RESPONSE" + std::to_string(r));
        if (r <= choices) {
          const QImage response = QImage::fromData(QByteArray::fromStdString(picture));
          ASSERT_FALSE(response.isNull());
          EXPECT_GT(response.width(), 25) << "wide enough for the engine's arrow";
        } else {
          EXPECT_TRUE(picture.empty());
        }
      }
      // RespType is 1 for four-choice tests and 2 for every other choice count.
      EXPECT_EQ(table->getInteger("RespType"), choices == 4 ? 1 : 2);
    }
    // expected counts the records visited, so this also catches an index that skips rows.
    EXPECT_EQ(expected, items);
  }
  // The practice table has two items, and a seek on 2 in Primary order must find the second one.
  auto practice = open(testTable(QStringLiteral("TU02T00")), contentPassword());
  EXPECT_EQ(practice->recordCount(), 2u);
  practice->indexes().setOrder("Primary");
  EXPECT_TRUE(practice->indexes().seekValue(2.0));
}

// Built as the automatic download builds them from the question table.
TEST_F(DemoContent, QuestionnaireCarriesTheDownloadCodesOmitResponsesAndItsIndexes) {
  // The questionnaire is opened with no password, so it must be stored unencrypted.
  auto questions = open(testTable(QStringLiteral("ZOLTQUES")));
  ASSERT_GT(questions->fieldCount(), 19) << "the download consults CPTCODE only then";
  const std::vector<std::string> tags = questions->indexes().tagNames();
  // Exactly these three tags, no more and no fewer.
  EXPECT_EQ(std::set<std::string>(tags.begin(), tags.end()), (std::set<std::string>{"Q_ID", "Q_NO", "Q_NOASK"}));
  std::map<std::string, int> positioned;
  std::map<std::string, std::string> responseCodes;
  std::set<std::string> omitted;
  int starts = 0;
  ASSERT_TRUE(questions->first());
  EXPECT_EQ(questions->getTrimmed("VERSION"), "3") << "the edition that skips the transfer college";
  do {
    const std::string id = questions->getTrimmed("Q_ID");
    const std::string code = questions->getTrimmed("CPTCODE");
    const auto response = questions->getInteger("R_NO");
    if (questions->getInteger("NO_QLINES") > 0 && questions->getInteger("QLINE_NO") == 1) ++starts;
    // Response rows map code to "id=response". A later row with the same code overwrites an
    // earlier one, so duplicate codes would show up as a wrong pair.
    if (response > 0 && !code.empty()) responseCodes[code] = id + "=" + std::to_string(response);
    // A question's header row (R_NO 0, QLINE_NO 0) carrying a code gives its position. std::stoi
    // throws on a code that is not a number.
    if (response == 0 && questions->getInteger("QLINE_NO") == 0 && !code.empty()) positioned[id] = std::stoi(code);
    if (questions->getLogical("OMIT")) {
      omitted.insert(id);
      EXPECT_EQ(questions->getTrimmed("Q_R_STRING"), "Omit");
    }
    // PRINT is false only for AQ1 and true on every other row.
    EXPECT_EQ(questions->getLogical("PRINT"), id != "AQ1") << id << ": only the confidence question is kept from the counselor";
  } while (questions->next());
  EXPECT_EQ(starts, 26);
  EXPECT_EQ(positioned, (std::map<std::string, int>{{"Q13", 1}, {"Q22", 2}, {"Q21", 3}}));
  EXPECT_EQ(responseCodes["ENGNO"], "Q9=2");
  EXPECT_EQ(responseCodes["MALG2"], "Q7=5");
  // Every response code must be shorter than seven characters, for the reason given in the
  // message.
  for (const auto& [code, answer] : responseCodes) EXPECT_LT(code.size(), 7u) << code << ": longer codes are read as e-mail";
  EXPECT_EQ(omitted, (std::set<std::string>{"Q5", "Q25"}));
  questions->indexes().setOrder("Q_ID");
  // The Q_ID tag must find the separate record "Q21U".
  EXPECT_TRUE(questions->indexes().seek("Q21U")) << "each topic of the list has a record of its own";
}

// The criteria run in the station's SQL on the placement inputs, named as the
// station fills them: score code; test code, "_", assessment field; question.
// Of each subject the highest qualifying level is kept.
TEST_F(DemoContent, PlacementCriteriaRunOnThePlacementInputs) {
  // The placement tables of setup SETUP002.
  const QString setup = folder(QStringLiteral("ZOLTSET/SETUP002/"));
  auto criteria = open(setup + QStringLiteral("PlacCrit.adt"));
  // In CodeOrder, the pieces of one code are joined in index order, each after a space, so two
  // pieces a and b give "WHERE a b".
  criteria->indexes().setOrder("CodeOrder");
  std::map<std::string, std::string> where;
  for (bool more = criteria->first(); more; more = criteria->next())
    where[criteria->getTrimmed("CODE")] += " " + criteria->getTrimmed("SQLCond");
  // Every level code must have criteria and a placement message.
  auto levels = open(setup + QStringLiteral("PlacLevl.adt"));
  std::vector<std::string> codes;
  for (bool more = levels->first(); more; more = levels->next()) {
    codes.push_back(levels->getTrimmed("CODE"));
    // ASSERT comes first because where[code] would otherwise insert an empty condition and build a
    // query ending in a bare WHERE.
    ASSERT_TRUE(where.count(codes.back())) << codes.back() << " has criteria";
    EXPECT_FALSE(levels->getMemo("PLACEMSG").empty()) << codes.back();
  }

  struct Case {
    const char* name;
    std::vector<std::pair<const char*, xbase::Value>> inputs;
    std::map<std::string, std::string> placement;  // subject -> highest qualifying level
  };
  // The questionnaire answer Q9 is set as text, while the scores are numbers.
  const std::string one = "1";
  const std::string two = "2";
  // Neighbouring cases bracket a boundary. For example, 19 readiness answers correct places at
  // MA01 and 20 places at MA02, and 62 versus 80 elementary accuracy gives MA02 versus MA03.
  const Case cases[] = {
      {"StrongScores", {{"S21", 812.0}, {"S22", 905.0}, {"S23", 603.0}, {"Q9", one}}, {{"EA", "EA02"}, {"MA", "MA02"}, {"RA", "RA02"}}},
      {"ReadinessBelowHalf", {{"ARD_CORRECT", 19.0}, {"ARD_TRANSF_SCR", 67.0}}, {{"MA", "MA01"}}},
      {"ReadinessHalfRight", {{"ARD_CORRECT", 20.0}, {"ARD_TRANSF_SCR", 70.0}}, {{"MA", "MA02"}}},
      {"ElementaryWithManyWrong", {{"EAD_CORRECT", 31.0}, {"EAD_ACCURACY", 62.0}}, {{"MA", "MA02"}}},
      {"ElementaryMastered", {{"EAD_CORRECT", 31.0}, {"EAD_ACCURACY", 80.0}}, {{"MA", "MA03"}}},
      {"IntermediateMastered", {{"IAD_CORRECT", 27.0}, {"IAD_ACCURACY", 70.0}}, {{"MA", "MA04"}}},
      {"SecondLanguageReader", {{"S21", 650.0}, {"Q9", two}}, {{"LA", "LA01"}, {"RA", "RA01"}}},
  };
  QTemporaryDir work;
  const std::string inputsPath = work.filePath(QStringLiteral("PCritTmp.adt")).toStdString();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy of the setup's PCritTmp, so inputs set by an earlier case
    // cannot leak into a later one.
    open(setup + QStringLiteral("PCritTmp.adt"))->copyTo(inputsPath);
    // The copy is opened with default options so its first record can be written.
    auto inputs = xbase::Table::open(inputsPath);
    ASSERT_TRUE(inputs->first());
    for (const auto& [field, value] : c.inputs) inputs->setValue(field, value);
    // post stores the edited record before the queries read it.
    inputs->post();
    std::map<std::string, std::string> placement;
    for (const std::string& code : codes) {
      std::string query = "SELECT * FROM PCRITTMP WHERE" + where[code];
      // The whole statement is upper-cased before it runs, including any string literals in the
      // conditions.
      std::transform(query.begin(), query.end(), query.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
      // A level qualifies when its query returns any row. The subject is the code's first two
      // characters, and std::max keeps the greatest code as a string. For example, if MA01 and
      // MA03 both qualify, the subject keeps MA03. The default-inserted empty string loses to any
      // code.
      if (xbase::runOneTableQuery(*inputs, "PCRITTMP", query).rowCount() > 0)
        placement[code.substr(0, 2)] = std::max(placement[code.substr(0, 2)], code);
    }
    EXPECT_EQ(placement, c.placement);
  }
}

// Condition.adt rows are grouped by profile and code. Their VarField entries become the fields of
// a scratch table, and their SQLCond pieces are joined into one WHERE. Each grouped condition must
// run without throwing on a single blank record.
TEST_F(DemoContent, TestConditionsDefineTheirInputsAndRunInTheStationsSql) {
  QTemporaryDir work;
  auto conditions = open(folder(QStringLiteral("ZOLTSET/Condition.adt")));
  std::map<std::string, std::string> fields;
  std::map<std::string, std::string> where;
  conditions->indexes().setOrder("CodeOrder");
  for (bool more = conditions->first(); more; more = conditions->next()) {
    // The key is the profile, a slash, then the code, so equal codes in different profiles stay
    // apart.
    const std::string key = conditions->getTrimmed("CPT_PRO") + "/" + conditions->getTrimmed("Code");
    // Field definitions are joined with ";" into the list that parseFieldList reads.
    fields[key] += conditions->getTrimmed("VarField") + ";";
    where[key] += " " + conditions->getTrimmed("SQLCond");
  }
  // Exactly two keys, as the message says.
  EXPECT_EQ(where.size(), 2u) << "the choice profile's and the download profile's conditional tests";
  for (const auto& [key, fieldList] : fields) {
    SCOPED_TRACE(key);
    const std::string path = work.filePath(QStringLiteral("PCONDTMP.ADT")).toStdString();
    xbase::OpenOptions create;
    create.share = xbase::ShareMode::Exclusive;
    auto values = xbase::Table::create(path, xbase::parseFieldList(fieldList), create);
    // One blank record is appended so the WHERE has a row to evaluate.
    values->append();
    values->post();
    EXPECT_NO_THROW(xbase::runOneTableQuery(*values, "PCONDTMP", "SELECT * FROM PCONDTMP WHERE" + where.at(key)));
  }
}

// ZOLTMsg must have pages 1 to 7 in stored order (no index order is set), and every before and
// after message must be RTF.
TEST_F(DemoContent, MessagesCoverEveryPageInRichText) {
  auto messages = open(folder(QStringLiteral("ZOLTSET/ZOLTMsg.adt")));
  std::vector<int> pages;
  for (bool more = messages->first(); more; more = messages->next()) {
    pages.push_back(static_cast<int>(messages->getInteger("Number")));
    // An rfind at position 0 returning 0 means the memo starts with "{\rtf1".
    for (const char* memo : {"BeforeMsg", "AfterMsg"}) EXPECT_EQ(messages->getMemo(memo).rfind("{\\rtf1", 0), 0u);
  }
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // The first page has both its before and after messages switched on.
  ASSERT_TRUE(messages->first());
  EXPECT_TRUE(messages->getLogical("BeforeUse"));
  EXPECT_TRUE(messages->getLogical("AfterUse"));
}

}  // namespace
}  // namespace democollege::testing
