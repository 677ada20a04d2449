// The reference tables made by an independent xBase engine read exactly:
// structure, every field of every record as stored, deleted flags and memos.

#include <gtest/gtest.h>

#include "xbase/index_fixture_support.h"
#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

using testing::Json;

struct FixtureSet {
  const char* folder;
};

// The parameter is the fixture folder name under xbase.
class DbfFixture : public ::testing::TestWithParam<const char*> {};

// Each table listed in the folder's expected.json is opened read-only and checked for its header,
// its field definitions and every record in file order.
TEST_P(DbfFixture, EveryFieldOfEveryRecordReadsAsStored) {
  const std::string folder = std::string(QEX_FIXTURES_DIR) + "/xbase/" + GetParam();
  const Json expected = testing::readJsonFile(folder + "/expected.json");
  for (const Json& t : expected["tables"].array()) {
    SCOPED_TRACE(t["table"].str());
    OpenOptions options;
    options.access = AccessMode::ReadOnly;
    auto table = Table::open(folder + "/" + t["table"].str(), options);

    const Json& header = t["header"];
    // The version byte is stored as hex text, so it is parsed in base 16.
    EXPECT_EQ(table->version(), std::stoi(header["version_byte"].str(), nullptr, 16));
    EXPECT_EQ(table->recordCount(), header["record_count"].number());
    EXPECT_EQ(table->recordLength(), header["record_length"].number());
    // The structural-index flag is expected only when byte 28 is recorded as "0x01".
    EXPECT_EQ(table->hasStructuralIndex(), header["flags_byte_28"].str() == "0x01");

    const auto& fields = t["fields"].array();
    ASSERT_EQ(table->fieldCount(), static_cast<int>(fields.size()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const FieldDef& f = table->field(static_cast<int>(i));
      EXPECT_EQ(f.name, fields[i]["name"].str());
      EXPECT_EQ(std::string(1, f.type), fields[i]["type"].str());
      EXPECT_EQ(f.length, fields[i]["length"].number());
      EXPECT_EQ(f.decimals, fields[i]["decimals"].number());
      EXPECT_EQ(f.flags, fields[i]["flags"].number());
      EXPECT_EQ(f.offset, fields[i]["offset"].number());
    }

    std::size_t index = 0;
    const auto& records = t["records"].array();
    // Records are walked with first and next; the ASSERT_LT stops before indexing past the
    // expected list, and the final count must match it exactly.
    for (bool more = table->first(); more; more = table->next(), ++index) {
      ASSERT_LT(index, records.size());
      const Json& record = records[index];
      EXPECT_EQ(table->recno(), record["recno"].number());
      EXPECT_EQ(table->isDeleted(), record["deleted"].boolean()) << "record " << table->recno();
      for (const Json& field : fields) {
        const std::string& name = field["name"].str();
        const std::string& want = record[name].str();
        const int fi = *table->fieldIndex(name);
        // W memos are compared as hex so binary content survives, M memos as text, and every other
        // field as its raw stored bytes.
        if (field["type"].str() == "W") {
          EXPECT_EQ(testing::toHex(table->getMemo(name)), want) << "record " << table->recno() << " " << name;
        } else if (field["type"].str() == "M") {
          EXPECT_EQ(table->getMemo(name), want) << "record " << table->recno() << " " << name;
        } else {
          EXPECT_EQ(table->rawField(fi), want) << "record " << table->recno() << " " << name;
        }
      }
    }
    EXPECT_EQ(index, records.size());
  }
}

// Each set's folder name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(ReferenceSets, DbfFixture, ::testing::Values("content", "assess", "period"),
                         [](const ::testing::TestParamInfo<const char*>& set) { return std::string(set.param); });

TEST(DbfFixtureValues, TypedReadsFollowXbaseRules) {
  const std::string folder = std::string(QEX_FIXTURES_DIR) + "/xbase/";
  OpenOptions options;
  options.access = AccessMode::ReadOnly;

  auto studmast = Table::open(folder + "period/STUDMAST.DBF", options);
  studmast->go(25);  // SPECIAL4 never assigned: blanks read as 0
  EXPECT_TRUE(studmast->isBlank("SPECIAL4"));
  // Field names are matched without regard to case.
  EXPECT_EQ(studmast->getInteger("special4"), 0);
  studmast->go(2);  // empty birth date
  EXPECT_TRUE(studmast->getDate("BIRTHDATE").empty());
  studmast->go(1);
  EXPECT_EQ(studmast->getDate("BIRTHDATE"), Date::fromYmd(2001, 10, 27));
  EXPECT_EQ(studmast->getTrimmed("LNAME"), "Hernandez");
  // getString keeps the full 30-character padded width, while getTrimmed drops the padding.
  EXPECT_EQ(studmast->getString("LNAME").size(), 30u);
  EXPECT_TRUE(studmast->getLogical("IDENTIFY"));
  EXPECT_FALSE(studmast->getLogical("DUPLICATE"));
  // For this field the returned variant holds a double.
  EXPECT_EQ(std::get<double>(studmast->getValue("SPECIAL4")), 4519);

  auto assess = Table::open(folder + "assess/ASSESS.DBF", options);
  assess->go(123);
  EXPECT_DOUBLE_EQ(assess->getDouble("SCORE"), -12.5);
}

}  // namespace
}  // namespace xbase
